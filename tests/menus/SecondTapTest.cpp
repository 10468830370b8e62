// A tap that has started a run fades the scene out; taps after it, up to the game scene,
// reach nothing: no second credit, no other start point, no other level.
#include "core/CoinManager.h"
#include "core/GameScene.h"
#include "tests/menus/MenuFixture.h"

namespace {

constexpr float kNewGameY = 587 - 30, kContinueY = 472 - 30;

class SecondTapTest : public StageSelectTest {
protected:
    // Runs frames up to the next scene, calling tap before each.
    template <class TapFn>
    void TapUntilTheNextScene(TapFn tap) {
        // The pointer taken here marks the scene being left. The loop ends on the frame that
        // replaces it, so the last tap falls just before the change. After 120 frames it gives up
        // silently, which is why the callers assert the game scene next.
        engine::Scene* leaving = director().runningScene();
        for (int i = 0; i < 120 && director().runningScene() == leaving; ++i) {
            tap();
            frames(1);
        }
    }
    // Aims at the item's centre in world space, so the tap follows the button wherever its page
    // strip stands, and sends began and ended straight to the dispatcher.
    static void TapItem(engine::Node* item) {
        const engine::Size size = item->contentSize();
        const engine::Vec2 p = item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        director().touchDispatcher().touchBegan(1, p);
        director().touchDispatcher().touchEnded(1, p);
    }
};

TEST_F(SecondTapTest, TheTitleStartsOneRunForOneCredit) {
    struct Case {
        const char* name;
        float first, again;
        int continuePoint;
        int level;
    } const cases[] = {
        {"new game, then new game", kNewGameY, kNewGameY, 0, 0},
        {"new game, then continue", kNewGameY, kContinueY, 0, 0},
        {"continue, then continue", kContinueY, kContinueY, 23, 23},
        {"continue, then new game", kContinueY, kNewGameY, 23, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because the case before has spent a credit.
        engine::Settings::shared().setInt("tandrelCoinNumber", 10);
        CCoinManager::GetSingleton()->setCurrentStage(c.continuePoint);
        Enter(SCENE_MENU);
        frames(kFadeFrames);
        Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(nullptr, nullptr);
        engine::clearMessageBoxes();
        // Emptied before the first tap, so the alert count below covers the taps alone.
        JavaCalls().clear();
        const int coins = StoredCoin();
        Tap(320, c.first);
        TapUntilTheNextScene([&] { Tap(320, c.again); });
        ASSERT_NE(Running<CGameScene>(), nullptr);
        EXPECT_EQ(StoredCoin(), coins - 1);
        EXPECT_EQ(game()->GetCurrentLevel(), c.level);
        EXPECT_EQ(JavaCallCount("openCautionAlert ()V"), 0);
        frames(1);
        EXPECT_TRUE(TouchesOn()) << "the game scene takes touches";
    }
}

TEST_F(SecondTapTest, TheLevelPagesStartTheLevelTappedFirst) {
    // Slot 150 holds level 0's easy rating, and a rated level opens the next, index 1.
    SetSlot(150, 1);  // level 2 open
    EnterStage(DIFFICULTY_EASY);
    OpenWorld(0);
    ASSERT_EQ(Button(1)->selectedIndex(), 0u) << "open";
    TapItem(Button(1));
    ASSERT_EQ(game()->GetCurrentLevel(), 1);
    // Level 0 is open from the start, so its button would take this tap if the fade did not hold
    // touches back.
    TapUntilTheNextScene([] { TapItem(Button(0)); });
    ASSERT_NE(Running<CGameScene>(), nullptr);
    EXPECT_EQ(game()->GetCurrentLevel(), 1);
    EXPECT_EQ(ButtonSounds(), 2) << "at the tap and when the fade ends";
}

}  // namespace
