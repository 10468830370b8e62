/*
 * Runs the real game scene without a display and checks entering, the stage clock, the freezes,
 * the pause menu and the ways a run can end. A test typically sets a flag on the game manager or
 * sends a key or touch, runs a frame so that the scene's loop reacts, and then reads the layers,
 * labels, recorded sounds and stored credits. The stored credit count decides where the first game
 * over leads: to a countdown that offers to continue, or straight to the end pictures and the
 * title.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AnimationSprite.h"
#include "core/GameScene.h"
#include "core/MenuScene.h"
#include "ingame/CounterLayer.h"
#include "ingame/GameUILayer.h"
#include "ingame/GameViewLayer.h"
#include "ingame/MenuPopUpLayer.h"
#include "ingame/PadInputLayer.h"
#include "tests/core/GameFixture.h"

namespace {

class GameSceneTest : public GameTest {
protected:
    void SetUp() override {
        // Must come first: it opens the settings store that the credit is written to.
        GameTest::SetUp();
        SetStoredCredits(1);  // no credit: a game over goes straight to the end
    }
    // The stored number is one higher than the credits a player can use: 3 is shown as 2, and 1
    // means none.
    static void SetStoredCredits(int value) { engine::Settings::shared().setInt("tandrelCoinNumber", value); }
    static CGameScene* Scene() { return Running<CGameScene>(); }
    // Needs a running game scene, since the result of Scene() is not checked; tests that may have
    // left the scene ask Running first.
    static CGameViewLayer* View() { return dynamic_cast<CGameViewLayer*>(Scene()->GetViewLayer()); }
    static std::string ScoreLabel() {
        auto* label = dynamic_cast<engine::Label*>(View()->getChildByTag(FONT_SCORE));
        return label != nullptr ? label->string() : "<none>";
    }
    static bool GameOverShowing() { return View()->GetAnimationSprite(TAG_GAME_OVER_1)->GetPlay(); }
    // Finds the countdown by its type among the view layer's children. Null means that none is
    // open, so tests also use it to see that the countdown has ended.
    static CCounterLayer* Countdown() {
        for (engine::Node* child : View()->children()) {
            if (auto* counter = dynamic_cast<CCounterLayer*>(child)) return counter;
        }
        return nullptr;
    }
    // Plays one frame of a chosen length, for tests in which the frame time itself matters.
    static void Step(float dt) { director().stepFrame(dt); }
};

TEST_F(GameSceneTest, EnteringBuildsThePlayFieldAndArmsTheContinueOffer) {
    // Leftovers of an earlier run: a raised game over, a spent continue offer and a score.
    // Entering must reset all three, which is why the score label shows 0 below instead of 700.
    game()->SetGameOver(true);
    game()->SetGameCounter(false);
    game()->AddScore(700);
    audio().clear();
    Enter(SCENE_GAME);
    CGameScene* scene = Scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<CGameViewLayer*>(scene->getChildByTag(TAG_VIEW_LAYER)), nullptr);
    EXPECT_NE(dynamic_cast<CGameUILayer*>(scene->getChildByTag(TAG_UI_LAYER)), nullptr);
    EXPECT_NE(dynamic_cast<CPadInputLayer*>(scene->getChildByTag(TAG_INPUT_LAYER)), nullptr);
    EXPECT_EQ(scene->scaleX(), 1.0f);
    EXPECT_FALSE(game()->GetGameOver());
    EXPECT_TRUE(game()->GetGameCounter());
    EXPECT_EQ(game()->GetPlayerLife(), 2);
    EXPECT_EQ(CSceneManager::GetSingleton()->GetPreSceneState(), SCENE_GAME);
    // First frame: labels added, then the stage started.
    EXPECT_EQ(ScoreLabel(), "0");
    EXPECT_EQ(dynamic_cast<engine::Label*>(View()->getChildByTag(FONT_LIFE))->string(), "2");
    EXPECT_FALSE(View()->getChildByTag(FONT_RESULT)->isVisible());
    EXPECT_FALSE(View()->getChildByTag(TAG_BLACK_COVER)->isVisible());
    EXPECT_FALSE(View()->GetAnimationSprite(TAG_BANNER_START)->isVisible());
    // The start sound, then the player's appearance effect.
    EXPECT_EQ(AudioCalls("playEffect"), (std::vector<std::string>{"playEffect Sounds/fx_start_play_01.wav",
                                                                  "playEffect Sounds/fx_appear_00_01.wav"}));
}

// A frame counts for at most 0.05 s, so a stall cannot move the stage far in one step. After 0.2 s
// and 0.01 s the clock has advanced 0.05 + 0.01 = 0.06. Differences are compared because the clock
// may already have run during entry.
TEST_F(GameSceneTest, LongFramesArePlayedAsOneTwentiethOfASecond) {
    Enter(SCENE_GAME);
    const float before = game()->GetStageTime();
    Step(0.2f);
    EXPECT_FLOAT_EQ(game()->GetStageTime() - before, 0.05f);
    Step(0.01f);
    EXPECT_FLOAT_EQ(game()->GetStageTime() - before, 0.06f);
}

TEST_F(GameSceneTest, PauseOpenPopUpAndLetterBonusEachFreezeTheLoop) {
    Enter(SCENE_GAME);
    // Each entry switches one cause of a freeze on or off, so the same checks run for all three.
    const std::function<void(bool)> freezes[] = {
        [](bool on) { game()->SetPause(on); },
        [](bool on) {
            if (on) Scene()->AddPopUp(POPUP_STAGE);
            else Scene()->RemovePopUp();
        },
        [](bool on) { game()->SetSnowBounsEvent(on); },
    };
    // The score the label should show once the loop runs again; the 100 points added during a
    // freeze appear only after it ends.
    int score = 0;
    for (const auto& freeze : freezes) {
        freeze(true);
        const float time = game()->GetStageTime();
        const std::string label = ScoreLabel();
        game()->AddScore(100);
        game()->SetGameOver(true);
        frames(3);
        EXPECT_EQ(game()->GetStageTime(), time);
        EXPECT_EQ(ScoreLabel(), label);
        EXPECT_TRUE(game()->GetGameOver());  // waits for the freeze to end
        freeze(false);
        // The flag has to be taken back before the next frame, or the thawed loop would act on it
        // and end the run.
        game()->SetGameOver(false);
        frames(1);
        score += 100;
        EXPECT_EQ(ScoreLabel(), std::to_string(score));
        EXPECT_GT(game()->GetStageTime(), time);
    }
}

TEST_F(GameSceneTest, BackKeyOpensThePauseMenuOnce) {
    Enter(SCENE_GAME);
    audio().clear();
    engine::KeyDispatcher& keys = director().keyDispatcher();
    // All three layers listen for the back key, yet one press must lead to a single menu.
    for (int tag : {TAG_VIEW_LAYER, TAG_UI_LAYER, TAG_INPUT_LAYER})
        EXPECT_TRUE(keys.isRegistered(dynamic_cast<CBasicLayer*>(Scene()->getChildByTag(tag)))) << tag;
    keys.dispatchBack();
    // The press is acted on by the scene's loop in the next frame, and the flag read by
    // GetAppEndAlert is down again afterwards.
    frames(1);
    CBasicPopUpLayer* popUp = Scene()->GetPopUpLayer();
    ASSERT_NE(dynamic_cast<CMenuPopUpLayer*>(popUp), nullptr);
    EXPECT_EQ(popUp->zOrder(), 2);
    EXPECT_FALSE(game()->GetAppEndAlert());
    EXPECT_TRUE(game()->GetPause());
    EXPECT_TRUE(director().isPaused());

    // Closing the menu ends the pause of the director as well.
    Scene()->RemovePopUp();
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(game()->GetPause());
}

// The menu is refused while another pop-up is open and once the continue offer is spent. In both
// cases the request is dropped, so it cannot open a menu later.
TEST_F(GameSceneTest, BackKeyIsOnlyClearedWhenNoPauseMayOpen) {
    Enter(SCENE_GAME);
    Scene()->AddPopUp(POPUP_STAGE);
    CBasicPopUpLayer* open = Scene()->GetPopUpLayer();
    director().keyDispatcher().dispatchBack();
    frames(1);
    EXPECT_FALSE(game()->GetAppEndAlert());
    // The same pointer shows that the open pop-up was neither replaced nor closed.
    EXPECT_EQ(Scene()->GetPopUpLayer(), open);
    Scene()->RemovePopUp();

    game()->SetGameCounter(false);  // the continue offer is spent
    director().keyDispatcher().dispatchBack();
    frames(1);
    EXPECT_FALSE(game()->GetAppEndAlert());
    EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr);
    EXPECT_FALSE(director().isPaused());
}

TEST_F(GameSceneTest, FirstGameOverWithoutCreditEndsTheRunAndLeadsToTheTitle) {
    game()->SetCurrentLevel(12);
    Enter(SCENE_GAME);
    // Set beforehand so that the check for REMOVE_NONE below proves that the game over clears it.
    game()->SetRemoveTag(REMOVE_BOSS_DEFEATED);
    audio().clear();
    game()->SetGameOver(true);
    frames(1);
    EXPECT_FALSE(game()->GetGameOver());
    EXPECT_FALSE(game()->GetGameCounter());
    EXPECT_EQ(game()->GetRemoveTag(), REMOVE_NONE);
    EXPECT_TRUE(GameOverShowing());
    EXPECT_TRUE(View()->getChildByTag(TAG_BLACK_COVER)->isVisible());
    EXPECT_FALSE(TouchesOn());
    // The stage is recorded on the way to the end too, not just when the countdown is offered.
    EXPECT_EQ(CCoinManager::GetSingleton()->getCurrentStage(), 12);
    EXPECT_EQ(Countdown(), nullptr);
    EXPECT_EQ(AudioCalls("playEffect"), std::vector<std::string>{"playEffect Sounds/fx_gameover_00_01.wav"});
    EXPECT_FALSE(AudioCalls("stopMusic").empty());

    game()->AddScore(40);
    frames(1);
    EXPECT_EQ(ScoreLabel(), "40");  // the loop goes on over the empty stage

    // The two animations take 2.3 s together, about 138 frames; 150 leave room for the change of
    // scene.
    frames(150);  // 1.3 s of the first animation, 1.0 s of the second
    ASSERT_NE(Running<CMenuScene>(), nullptr);
    EXPECT_EQ(game()->GetSceneState(), SCENE_GAME);  // the title was asked for directly
    // The recording was cleared before the game over, so entry 0 is the first end sound and entry
    // 1 belongs to the second animation.
    EXPECT_EQ(AudioCalls("playEffect").at(1), "playEffect Sounds/fx_gameover_00_02.wav");
}

TEST_F(GameSceneTest, FirstGameOverWithACreditOffersTheCountdownAndLaterOnesDoNot) {
    // Stored 3 means 2 usable credits, the number expected on the coin label.
    SetStoredCredits(3);
    game()->SetCurrentLevel(7);
    Enter(SCENE_GAME);
    game()->SetGameOver(true);
    frames(1);
    CCounterLayer* counter = Countdown();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(GameOverShowing());
    EXPECT_EQ(dynamic_cast<engine::Label*>(counter->getChildByTag(TAG_COUNT_LABEL))->string(), "10");
    EXPECT_EQ(dynamic_cast<engine::Label*>(counter->getChildByTag(TAG_COIN_LABEL))->string(), "2");
    EXPECT_EQ(CCoinManager::GetSingleton()->getCurrentStage(), 7);

    // The first game over used up the continue offer of this scene, so this one goes to the end
    // although credits are left.
    game()->SetGameOver(true);  // a second game over in the same scene
    frames(1);
    EXPECT_TRUE(GameOverShowing());
}

TEST_F(GameSceneTest, CountdownLeftAloneEndsTheRunAfterElevenSeconds) {
    SetStoredCredits(3);
    Enter(SCENE_GAME);
    game()->SetGameOver(true);
    frames(1);
    ASSERT_NE(Countdown(), nullptr);
    // Each digit shows one second, 60 frames; 660 frames after it came the countdown ends.
    // The layer is looked up every frame: it is gone once it ends.
    std::vector<std::string> shown;
    // The limit of 700 stops the loop if the countdown never ends. The digits 10 down to 0 are
    // eleven, at 60 frames each 660.
    int frame = 0;
    for (; Countdown() != nullptr && frame < 700; ++frame) {
        shown.push_back(dynamic_cast<engine::Label*>(Countdown()->getChildByTag(TAG_COUNT_LABEL))->string());
        EXPECT_FALSE(GameOverShowing());
        frames(1);
    }
    EXPECT_EQ(frame, 660);
    // Must hold before the loop below indexes the list.
    ASSERT_EQ(shown.size(), 660u);
    // Integer division keeps a digit for 60 frames: frame 59 still shows 10, frame 60 shows 9 and
    // frame 659 shows 10 - 10 = 0.
    for (int f = 0; f < 660; ++f) ASSERT_EQ(shown[f], std::to_string(10 - f / 60)) << f;
    EXPECT_TRUE(GameOverShowing());
    EXPECT_EQ(engine::Settings::shared().getInt("tandrelCoinNumber"), 3);  // no credit spent
}

TEST_F(GameSceneTest, ContinuingSpendsACreditAndPlaysTheLevelAgain) {
    // Stored 2 is one usable credit; continuing brings it to 1, which means none for the next game
    // over.
    SetStoredCredits(2);
    game()->SetCurrentLevel(5);
    Enter(SCENE_GAME);
    game()->AddScore(900);
    game()->SetGameOver(true);
    frames(1);
    ASSERT_NE(Countdown(), nullptr);
    // Kept for comparing addresses only and not used as a scene again after the restart.
    CGameScene* first = Scene();
    // Calls the countdown's restart handler directly, without a touch; the new scene runs after
    // the next frame.
    Countdown()->ReStart(nullptr);
    frames(1);
    ASSERT_NE(Scene(), nullptr);
    EXPECT_NE(Scene(), first);
    EXPECT_EQ(engine::Settings::shared().getInt("tandrelCoinNumber"), 1);
    EXPECT_EQ(game()->GetCurrentLevel(), 5);
    // Continuing keeps the level but not the score, and the new scene has its own continue offer.
    EXPECT_EQ(game()->GetScore(), 0);
    EXPECT_TRUE(game()->GetGameCounter());

    game()->SetGameOver(true);  // no credit left: straight to the end
    frames(1);
    EXPECT_EQ(Countdown(), nullptr);
    EXPECT_TRUE(GameOverShowing());
}

TEST_F(GameSceneTest, PauseMenuResumesOrQuitsWithoutTheContinueOffer) {
    SetStoredCredits(5);
    game()->SetCurrentLevel(12);
    Enter(SCENE_GAME);
    // A tap is a press and a release with the same touch id at the same point.
    auto tap = [](const engine::Vec2& p) {
        director().touchDispatcher().touchBegan(1, p);
        director().touchDispatcher().touchEnded(1, p);
    };
    // The scene's origin is the window's centre; the items lie around it.
    const engine::Vec2 centre(320, 480);
    director().keyDispatcher().dispatchBack();
    frames(1);
    ASSERT_NE(Scene()->GetPopUpLayer(), nullptr);
    // At (320, 605) in window coordinates. The tap works while the director is paused and closes
    // the menu without waiting for a frame.
    tap(centre + engine::Vec2(0, 125));  // resume
    EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr);
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(game()->GetPause());

    director().keyDispatcher().dispatchBack();
    frames(1);
    tap(centre + engine::Vec2(-100, -50));  // quit
    EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr);
    // The menu closes with the tap, but the end of the run is looked for one frame later. With 5
    // stored credits a normal game over would offer the countdown; quitting skips it.
    frames(1);
    EXPECT_EQ(Countdown(), nullptr);
    EXPECT_TRUE(GameOverShowing());
    EXPECT_EQ(CCoinManager::GetSingleton()->getCurrentStage(), 12);
    EXPECT_EQ(engine::Settings::shared().getInt("tandrelCoinNumber"), 5);  // no credit spent
}

}  // namespace
