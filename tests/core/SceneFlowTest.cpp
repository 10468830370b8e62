/*
 * Drives the game from scene to scene, frame by frame, and checks what each scene shows, plays,
 * saves and asks of the Java side. CreateScene only queues a scene and the next frame makes it the
 * running one, so the exact frame counts matter. They follow from the fades: a fade-in takes 9 off
 * the cover's opacity per frame, a fade-out adds 8, and touches stay off until a fade-in has
 * ended. The recorded Java and audio calls pile up across scene changes, so an expected count
 * covers the whole test unless the test clears them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/GameScene.h"
#include "core/HelpScene.h"
#include "core/LoadingScene.h"
#include "core/MenuScene.h"
#include "core/StageScene.h"
#include "engine/Menu.h"
#include "engine/Texture.h"
#include "engine/View.h"
#include "menus/MainUILayer.h"
#include "tests/core/GameFixture.h"

namespace {

// Written as AudioCalls reports a call, name first and then path, so the two can be compared
// directly.
const std::string kTitleMusic = "playMusic Sounds/bgm_main_basic_00.mp3";

class SceneFlowTest : public GameTest {
protected:
    // Compares whole recorded lines, so signature and argument have to match as well:
    // "setScreenOrientation (I)V 3" leaves out calls that sent another number.
    int Count(const std::string& javaCall) {
        return static_cast<int>(std::count(JavaCalls().begin(), JavaCalls().end(), javaCall));
    }
    // Needs a running scene that has a fade layer. The loading scene has none, so its cover cannot
    // be asked for.
    static int CoverOpacity() { return Running<CBasicScene>()->GetFadeLayer()->opacity(); }
    // Both events carry the same touch id, 1, and the same point, with no frame between them.
    static void Tap(const engine::Vec2& point) {
        director().touchDispatcher().touchBegan(1, point);
        director().touchDispatcher().touchEnded(1, point);
    }
    // Enters the title and lets its fade-in end.
    void EnterTitle() {
        Enter(SCENE_MENU);
        // Enter already ran the first fade step, so 28 more complete the 29 and switch touches on.
        frames(28);
    }
};

// The loading scene knows whether it ran before since the launch, so both of its ways
// are seen in one test.
TEST_F(SceneFlowTest, LoadingLeadsToTheTitleFirstAndToTheGameAfterwards) {
    // The first pass lowers this flag, as checked below, and nothing here raises it again before
    // the second pass.
    game()->SetAppStart(true);
    Enter(SCENE_LOADING);
    auto* loading = Running<CLoadingScene>();
    ASSERT_NE(loading, nullptr);
    // Despite its name this state is that of the scene now running, while GetSceneState already
    // gives the scene asked for last. Here they differ: loading runs and the title is queued.
    EXPECT_EQ(CSceneManager::GetSingleton()->GetPreSceneState(), SCENE_LOADING);
    EXPECT_FALSE(game()->GetAppStart());
    EXPECT_EQ(loading->GetFadeLayer(), nullptr);
    // The logo has no tag of its own, so looking up the invalid tag finds it.
    EXPECT_NE(loading->getChildByTag(TAG_VIEW_LAYER)->getChildByTag(engine::Node::kInvalidTag), nullptr);  // the logo
    EXPECT_EQ(game()->GetSceneState(), SCENE_MENU);  // asked for in its first frame
    frames(1);
    ASSERT_NE(Running<CMenuScene>(), nullptr);
    EXPECT_EQ(CSceneManager::GetSingleton()->GetPreSceneState(), SCENE_MENU);

    Enter(SCENE_LOADING);
    ASSERT_NE(Running<CLoadingScene>(), nullptr);
    frames(1);
    EXPECT_NE(Running<CGameScene>(), nullptr);
    EXPECT_EQ(game()->GetSceneState(), SCENE_GAME);
}

TEST_F(SceneFlowTest, FirstSceneIsRunAndLaterOnesReplaceIt) {
    // The flag is false until the first CreateScene and true from then on, which tells running a
    // first scene from replacing one.
    EXPECT_FALSE(game()->GetAppFirst());
    game()->CreateScene(SCENE_HELP);
    EXPECT_TRUE(game()->GetAppFirst());
    EXPECT_EQ(director().runningScene(), nullptr);  // taken over at the next frame
    frames(1);
    ASSERT_NE(Running<CHelpScene>(), nullptr);
    game()->CreateScene(SCENE_MENU);
    EXPECT_NE(Running<CHelpScene>(), nullptr);  // still running until then
    frames(1);
    EXPECT_NE(Running<CMenuScene>(), nullptr);
}

TEST_F(SceneFlowTest, TitleFadesInOverTwentyNineFramesWithTouchesOff) {
    Enter(SCENE_MENU);
    auto* title = Running<CMenuScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getChildByTag(TAG_FADE_LAYER)->zOrder(), 5);
    // One step has run: 255 - 9 = 246. After 27 more the cover is at 246 - 243 = 3, and the 29th
    // step stops at 0 instead of going below it.
    EXPECT_EQ(CoverOpacity(), 246);
    EXPECT_FALSE(TouchesOn());
    frames(27);
    EXPECT_EQ(CoverOpacity(), 3);
    EXPECT_FALSE(TouchesOn());
    frames(1);
    EXPECT_EQ(CoverOpacity(), 0);
    EXPECT_TRUE(TouchesOn());
    EXPECT_EQ(AudioCalls("playMusic"), std::vector<std::string>{kTitleMusic});
    EXPECT_EQ(Count("addOpenFeint ()V"), 1);
    EXPECT_EQ(Count("showInterstitial ()V"), 1);
}

TEST_F(SceneFlowTest, TitleRestoresTheSavedDifficulty) {
    // Only 3 and 1 select hard and normal here; 0 and the unknown 7 both give easy.
    struct Case {
        int saved;
        enLevelDifficulty expected;
    } const cases[] = {{3, DIFFICULTY_HARD}, {1, DIFFICULTY_NORMAL}, {0, DIFFICULTY_EASY}, {7, DIFFICULTY_EASY}};
    for (const Case& c : cases) {
        CDBManager::GetSingleton()->SetSaveData(SAVE_SLOT_DIFFICULTY, c.saved);
        // Set to normal before each case, so that hard or easy can only come from entering the
        // title.
        game()->SetLeveLDifficulty(DIFFICULTY_NORMAL);
        Enter(SCENE_MENU);
        EXPECT_EQ(game()->GetLeveLDifficulty(), c.expected) << c.saved;
        // The fallback touches the running game only: a saved 7 plays as easy but stays 7 in its
        // slot.
        EXPECT_EQ(CDBManager::GetSingleton()->GetSaveData(SAVE_SLOT_DIFFICULTY), c.saved);
    }
}

TEST_F(SceneFlowTest, BackKeyOnTheTitleAsksTheActivityToEndOnceTheFadeIsOver) {
    Enter(SCENE_MENU);
    frames(10);
    director().keyDispatcher().dispatchBack();
    EXPECT_TRUE(game()->GetAppEndAlert());
    // The step in Enter, the 10 above and these 17 make 28, one short of the 29 the fade needs.
    // Until then the key is only remembered in the flag.
    frames(17);
    EXPECT_EQ(Count("AppEnd ()V"), 0);  // the fade still runs
    EXPECT_TRUE(game()->GetAppEndAlert());
    frames(1);  // the fade ends in this step, and the key is taken up in it
    EXPECT_EQ(Count("AppEnd ()V"), 1);
    EXPECT_FALSE(game()->GetAppEndAlert());
    // The flag was cleared when the key was taken up, so later frames must not ask again.
    frames(5);
    EXPECT_EQ(Count("AppEnd ()V"), 1);
}

TEST_F(SceneFlowTest, HelpAndBackKeepTheTitleMusic) {
    EnterTitle();
    auto* menu = dynamic_cast<CMainUILayer*>(Running<CMenuScene>()->GetUILayer());
    ASSERT_NE(menu, nullptr);
    menu->help(nullptr);
    EXPECT_FALSE(TouchesOn());
    frames(33);  // 32 frames of fade-out, then the callback asks for help
    frames(1);
    ASSERT_NE(Running<CHelpScene>(), nullptr);
    EXPECT_EQ(CSceneManager::GetSingleton()->GetPreSceneState(), SCENE_HELP);
    EXPECT_EQ(game()->GetCurrentLevel(), 0);
    frames(28);
    EXPECT_TRUE(TouchesOn());

    Tap(engine::Vec2(560, 920));  // the back button
    EXPECT_FALSE(TouchesOn());
    frames(33);
    frames(1);
    ASSERT_NE(Running<CMenuScene>(), nullptr);
    // A single entry for title, help and title again shows that the music was neither restarted
    // nor replaced on the way.
    EXPECT_EQ(AudioCalls("playMusic"), std::vector<std::string>{kTitleMusic});
    EXPECT_TRUE(AudioCalls("stopMusic").empty());
}

TEST_F(SceneFlowTest, BackKeyInHelpFadesToTheTitle) {
    // 9 is no known difficulty: help sets easy for the running game, and the slot must still hold
    // 9 at the end.
    CDBManager::GetSingleton()->SetSaveData(SAVE_SLOT_DIFFICULTY, 9);
    game()->SetCurrentLevel(12);
    Enter(SCENE_HELP);
    EXPECT_EQ(game()->GetLeveLDifficulty(), DIFFICULTY_EASY);
    EXPECT_EQ(game()->GetCurrentLevel(), 0);
    frames(28);
    director().keyDispatcher().dispatchBack();
    frames(1);  // taken up: the fade-out starts
    EXPECT_FALSE(game()->GetAppEndAlert());
    EXPECT_FALSE(TouchesOn());
    frames(1);
    // The first fade-out step gives 8. With 31 more, 32 steps of 8 make 256, enough to reach the
    // opaque 255.
    EXPECT_EQ(CoverOpacity(), 8);
    frames(31);  // opaque: the callback is queued ...
    EXPECT_NE(Running<CHelpScene>(), nullptr);
    frames(2);  // ... runs, and the title takes over
    EXPECT_NE(Running<CMenuScene>(), nullptr);
    EXPECT_EQ(CDBManager::GetSingleton()->GetSaveData(SAVE_SLOT_DIFFICULTY), 9);
}

TEST_F(SceneFlowTest, ABackKeyNotYetActedOnIsDroppedBySceneChange) {
    Enter(SCENE_HELP);
    director().keyDispatcher().dispatchBack();
    // No frame runs after the key press, so the flag can only have been cleared by CreateScene
    // itself.
    game()->CreateScene(SCENE_MENU);
    EXPECT_FALSE(game()->GetAppEndAlert());
}

TEST_F(SceneFlowTest, LeavingTheGameSceneFreesItsPictures) {
    Enter(SCENE_MENU);
    engine::TextureCache::shared().addImage("engine/test_picture.png");
    game()->CreateScene(SCENE_HELP);  // not from the game scene: kept
    EXPECT_NE(engine::TextureCache::shared().textureForKey("engine/test_picture.png"), nullptr);
    frames(1);

    Enter(SCENE_GAME);
    engine::TextureCache::shared().addImage("engine/test_picture.png");
    // The picture is gone as soon as CreateScene returns, without waiting for the frame in which
    // the new scene takes over.
    game()->CreateScene(SCENE_MENU);
    EXPECT_EQ(engine::TextureCache::shared().textureForKey("engine/test_picture.png"), nullptr);
}

TEST_F(SceneFlowTest, EachSceneIsLaidOutForItsOrientation) {
    CDBManager::GetSingleton()->SetSaveData(SAVE_SLOT_LANDSCAPE, 1);
    struct Step {
        enSceneState scene;
        enScreenOrientation orientation;
    } const steps[] = {{SCENE_GAME, ORIENTATION_LANDSCAPE_LEFT},
                       {SCENE_HELP, ORIENTATION_LANDSCAPE_LEFT},
                       {SCENE_MENU, ORIENTATION_PORTRAIT},
                       {SCENE_STAGE, ORIENTATION_PORTRAIT},
                       {SCENE_GAME, ORIENTATION_LANDSCAPE_LEFT}};
    // The order of the steps counts: help is entered from a landscape game and stays landscape,
    // while the title after it turns back to portrait.
    for (const Step& step : steps) {
        Enter(step.scene);
        EXPECT_EQ(game()->GetGameDeviceOrientation(), step.orientation) << step.scene;
    }
    CDBManager::GetSingleton()->SetSaveData(SAVE_SLOT_LANDSCAPE, 0);
    Enter(SCENE_GAME);
    EXPECT_EQ(game()->GetGameDeviceOrientation(), ORIENTATION_PORTRAIT);
    // Counted over the whole test: three entries ended in landscape, yet only two requests with 3
    // were sent.
    EXPECT_EQ(Count("setScreenOrientation (I)V 3"), 2);
}

// The scaled scenes show the 640x960 design area scaled to the window and centred on it:
// across the whole width, with equal bands above and below on windows taller than 2:3.
TEST_F(SceneFlowTest, ScaledScenesFitTheDesignAreaToTheWindow) {
    const struct { float width, height; } windows[] = {{640, 960}, {720, 1280}, {768, 1024}, {1080, 1920}, {480, 800}};
    for (const auto& w : windows) {
        engine::View::shared().setFrameSize(w.width, w.height);
        // The projection is set up again along with the frame size, so that the next scene is laid
        // out for the new window.
        director().reshapeProjection(engine::Size(w.width, w.height));
        for (enSceneState kind : {SCENE_MENU, SCENE_HELP, SCENE_STAGE}) {
            game()->CreateScene(kind);
            frames(1);
            engine::Scene* scene = director().runningScene();
            ASSERT_NE(scene, nullptr);
            // The scene's origin is the middle of the design area, so these two points are its
            // opposite corners. On 480x800 the scale is 0.75: the area is 480 wide and 720 high,
            // low.y is 40 and high.y is 760.
            const engine::Vec2 low = scene->convertToWorldSpace(engine::Vec2(-320, -480));
            const engine::Vec2 high = scene->convertToWorldSpace(engine::Vec2(320, 480));
            const std::string where = std::to_string(kind) + " on " + std::to_string(static_cast<int>(w.width)) + "x" +
                                      std::to_string(static_cast<int>(w.height));
            EXPECT_NEAR(low.x, 0, 0.01f) << where;
            EXPECT_NEAR(high.x, w.width, 0.01f) << where;
            EXPECT_NEAR(low.y, w.height - high.y, 0.01f) << where;
            EXPECT_NEAR(high.y - low.y, 960 * game()->GetGameViewScale().y, 0.01f) << where;
            // On 768x1024 the area fills the full height and low.y is 0; it must not drop below
            // the window's edge.
            EXPECT_GE(low.y, -0.01f) << where;
        }
    }
}

// A scene's every node, pop-ups and the store included, goes with it: one a scene kept
// would be lost memory each time the player passes through.
TEST_F(SceneFlowTest, NothingOfASceneOutlivesIt) {
    const struct {
        enSceneState scene;
        enPopUpLayerTag popUp;
    } cases[] = {{SCENE_MENU, POPUP_NONE}, {SCENE_HELP, POPUP_NONE}, {SCENE_STAGE, POPUP_NONE},
                 {SCENE_GAME, POPUP_NONE}, {SCENE_GAME, POPUP_MENU}, {SCENE_GAME, POPUP_KEY},
                 {SCENE_GAME, POPUP_STAGE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << " pop-up " << c.popUp);
        Enter(c.scene);
        // Longer than the 29 fade-in steps, so the scene has settled before a pop-up is added.
        frames(40);
        if (c.popUp != POPUP_NONE) Running<CBasicScene>()->AddPopUp(c.popUp);
        frames(2);
        std::vector<engine::Node*> nodes;
        // The extra reference keeps every node readable after its scene has gone. Each parent is
        // listed before its children, and the release loop below depends on that.
        const std::function<void(engine::Node*)> gather = [&](engine::Node* node) {
            node->retain();
            nodes.push_back(node);
            for (engine::Node* child : node->children()) gather(child);
        };
        gather(director().runningScene());
        // The scene under test has to be replaced by a different one, so help gives way to the
        // title.
        Enter(c.scene == SCENE_HELP ? SCENE_MENU : SCENE_HELP);
        // References still waiting in the pool would otherwise be counted as owners.
        engine::AutoreleasePool::shared().drain();
        // Parents first: letting a parent go lets its children go.
        int kept = 0;
        for (engine::Node* node : nodes) {
            // Only the reference taken by gather should be left. A child drops to 1 when its
            // parent is released before it; in the reverse order the parent's reference would be
            // counted as a leak.
            kept += node->refCount() != 1;
            node->release();
        }
        EXPECT_EQ(kept, 0) << "nodes kept of " << nodes.size();
    }
}

}  // namespace
