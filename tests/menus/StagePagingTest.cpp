#include "core/GameScene.h"
#include "tests/menus/MenuFixture.h"

namespace {

// Level 0's button: top-left (65, 659), 150 x 150; level 1 is locked on a fresh installation.
constexpr float kLevel0X = 140, kLevel0Y = 584;
constexpr float kLevel1X = 317, kLevel1Y = 642;
constexpr float kPageY = 100;  // a height with no button

class StagePagingTest : public StageSelectTest {
protected:
    // Runs frames until the strip rests, at most n; the number run.
    int SnapFrames(int n = 200) {
        int run = 0;
        while (Ui()->IsSnapping() && run < n) {
            frames(1);
            ++run;
        }
        return run;
    }
};

TEST_F(StagePagingTest, ADragPastTheThresholdTurnsThePageAndTheSnapArrivesAtSpeed) {
    struct Case {
        const char* name;
        float from, to;
        int page;  // turned to
    } const cases[] = {{"80 to the right", 300, 380, 1}, {"80 to the left", 380, 300, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterStage();
        OpenWorld(2);
        Drag(c.from, c.to, kPageY);
        const float dragged = c.to - c.from;
        EXPECT_EQ(StripX(), -1280 + dragged);
        Touch(2, c.to, kPageY);
        EXPECT_EQ(Ui()->GetTargetPage(), c.page);
        EXPECT_EQ(Ui()->GetPage(), 2) << "the tab bar follows only on arrival";
        frames(1);
        EXPECT_FLOAT_EQ(StripX(), -1280 + dragged + (dragged > 0 ? 20 : -20));  // 1200 points a second
        const int run = SnapFrames();
        EXPECT_EQ(run, 27);
        EXPECT_EQ(StripX(), -640.0f * c.page);
        EXPECT_EQ(Ui()->GetPage(), c.page);
        EXPECT_EQ(ShownFrame(Ui()->GetSlot(CStageUILayer::kSlotWorldName)), c.page);
        EXPECT_EQ(ButtonSounds(), 0);
        EXPECT_TRUE(TouchesOn()) << "no level starts";
        Enter(SCENE_MENU);
    }
}

// The header's dots read left to right in page order on one row, evenly spaced and apart;
// the lit one follows the pages as the player drags through them.
TEST_F(StagePagingTest, TheLitPageDotWalksLeftToRightWithThePages) {
    EnterStage();
    OpenWorld(0);
    auto dot = [](int page) { return Ui()->GetSlot(CStageUILayer::kSlotFirstPageDot + page); };
    const float step = dot(1)->position().x - dot(0)->position().x;
    EXPECT_GT(step, dot(0)->getChildByTag(0)->boundingBox().size.width) << "the dots do not overlap";
    for (int page = 1; page < 5; ++page) {
        EXPECT_FLOAT_EQ(dot(page)->position().x - dot(page - 1)->position().x, step) << page;
        EXPECT_EQ(dot(page)->position().y, dot(0)->position().y) << page;
    }
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        // The lit dot is the page-th from the left.
        int lit = -1, leftOfLit = 0;
        for (int d = 0; d < 5; ++d)
            if (ShownFrame(dot(d)) == 1) lit = d;
        ASSERT_GE(lit, 0);
        for (int d = 0; d < 5; ++d) {
            EXPECT_EQ(ShownFrame(dot(d)), d == lit ? 1 : 0) << "dot " << d;
            leftOfLit += dot(d)->position().x < dot(lit)->position().x;
        }
        EXPECT_EQ(leftOfLit, page);
        Drag(400, 300, kPageY);
        Touch(2, 300, kPageY);
        SnapFrames();
    }
}

TEST_F(StagePagingTest, ShortDragsSnapBack) {
    EnterStage();
    OpenWorld(1);
    Drag(300, 250, kPageY);
    Touch(2, 250, kPageY);
    EXPECT_EQ(Ui()->GetTargetPage(), 1);
    SnapFrames();
    EXPECT_EQ(StripX(), -640);
}

TEST_F(StagePagingTest, OnlyTheLastLegOfADragCounts) {
    EnterStage();
    OpenWorld(2);
    Drag(300, 400, kPageY);       // 100 right
    MoveAlong(400, 330, kPageY);  // then 70 left: the sum restarts at the turn
    Touch(2, 330, kPageY);
    EXPECT_EQ(StripX(), -1280 + 30);
    EXPECT_EQ(Ui()->GetTargetPage(), 3);
}

// A finger that rests during a drag to the right (a move of no distance) keeps the drag.
TEST_F(StagePagingTest, AStillMoveKeepsADragToTheRight) {
    EnterStage();
    OpenWorld(2);
    Drag(300, 380, kPageY);
    Touch(1, 380, kPageY);
    Touch(2, 380, kPageY);
    EXPECT_EQ(Ui()->GetTargetPage(), 1);
}

// Each page's picture fills the screen when its page is shown.
TEST_F(StagePagingTest, EachPagesPictureFillsItsPage) {
    EnterStage();
    OpenWorld(0);
    const engine::Node* strip = UiMenu(CStageUILayer::kTagLevelMenu);
    for (int page = 0; page < 5; ++page) {
        const engine::Rect r = strip->getChildByTag(CStageUILayer::kTagFirstPagePicture + page)->boundingBox();
        EXPECT_EQ(r, engine::Rect(640.0f * page, 0, 640, 960)) << page;
    }
}

TEST_F(StagePagingTest, TheStripStopsHalfAPageBeyondEitherEnd) {
    struct Case {
        int page;
        float from, to;
        float stop;
    } const cases[] = {{0, 100, 600, 320}, {4, 600, 20, -2880}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EnterStage();
        OpenWorld(c.page);
        Touch(0, c.from, kPageY);
        Touch(1, c.to, kPageY);
        EXPECT_EQ(StripX(), c.stop);
        Touch(2, c.to, kPageY);
        EXPECT_EQ(Ui()->GetTargetPage(), c.page);
        SnapFrames();
        EXPECT_EQ(StripX(), -640.0f * c.page);
        Enter(SCENE_MENU);
    }
}

// Either way, the header keeps the page until the strip reaches the next page's resting place.
TEST_F(StagePagingTest, DraggingOntoThePageBesideShowsItAndAReleaseReturns) {
    struct Case {
        const char* name;
        float from, half, to;
        int page;  // shown at the end of the drag
    } const cases[] = {{"to the right", 100, 420, 740, 0}, {"to the left", 640, 320, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnterStage();
        OpenWorld(1);
        Drag(c.from, c.half, kPageY);
        EXPECT_EQ(Ui()->GetPage(), 1) << "half way";
        MoveAlong(c.half, c.to, kPageY);  // the strip reaches the page's resting place
        EXPECT_EQ(Ui()->GetPage(), c.page);
        EXPECT_EQ(ShownFrame(Ui()->GetSlot(CStageUILayer::kSlotWorldName)), c.page);
        EXPECT_EQ(StripX(), -640.0f * c.page);
        Touch(2, c.to, kPageY);
        EXPECT_EQ(Ui()->GetTargetPage(), 1);
        SnapFrames();
        EXPECT_EQ(StripX(), -640);
        EXPECT_EQ(Ui()->GetPage(), 1);
        Enter(SCENE_MENU);
    }
}

// A tap is a touch that may slide a little: up to 20 points either way it still starts the
// level under the finger; further it is a drag.
TEST_F(StagePagingTest, ATapThatSlidesALittleStillStartsTheLevel) {
    const struct {
        float slide;
        bool starts;
    } cases[] = {{10, true}, {-10, true}, {30, false}, {-30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slide);
        EnterStage();
        OpenWorld(0);
        Touch(0, kLevel0X, kLevel0Y);
        Touch(1, kLevel0X + c.slide, kLevel0Y);
        Touch(2, kLevel0X + c.slide, kLevel0Y);
        EXPECT_EQ(ButtonSounds(), c.starts ? 1 : 0);
        EXPECT_EQ(TouchesOn(), !c.starts);
        Enter(SCENE_MENU);
    }
}

// As with every other button, the picture's edge is part of it; a point beyond is not.
TEST_F(StagePagingTest, ATapStartsALevelOnItsButtonsEdgeButNotBeyond) {
    constexpr float kLeft = 65, kRight = 215, kTop = 659, kBottom = 509;  // level 0's button
    const struct {
        const char* name;
        float x, y;
        bool starts;
    } cases[] = {
        {"left edge", kLeft, kLevel0Y, true},     {"left of it", kLeft - 1, kLevel0Y, false},
        {"right edge", kRight, kLevel0Y, true},   {"right of it", kRight + 1, kLevel0Y, false},
        {"top edge", kLevel0X, kTop, true},       {"above it", kLevel0X, kTop + 1, false},
        {"bottom edge", kLevel0X, kBottom, true}, {"below it", kLevel0X, kBottom - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnterStage();
        OpenWorld(0);
        Touch(0, c.x, c.y);
        Touch(2, c.x, c.y);
        EXPECT_EQ(ButtonSounds(), c.starts ? 1 : 0);
        Enter(SCENE_MENU);
    }
}

TEST_F(StagePagingTest, ATapStartsAnOpenLevelOnly) {
    EnterStage(DIFFICULTY_NORMAL);
    OpenWorld(0);
    Touch(0, kLevel1X, kLevel1Y);
    Touch(2, kLevel1X, kLevel1Y);
    EXPECT_EQ(ButtonSounds(), 0) << "locked";
    EXPECT_TRUE(TouchesOn());

    Touch(0, kLevel0X, kLevel0Y);
    Touch(2, kLevel0X, kLevel0Y);
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_EQ(game()->GetCurrentLevel(), 0);
    EXPECT_EQ(game()->GetGameMode(), GAME_MODE_STAGE);
    EXPECT_EQ(CDBManager::GetSingleton()->GetSaveData(SAVE_SLOT_DIFFICULTY), DIFFICULTY_NORMAL);
    FinishFade();
    EXPECT_NE(Running<CGameScene>(), nullptr);
}

TEST_F(StagePagingTest, ATapOnAnotherPageStartsThatPagesLevel) {
    SetSlot(150 + 30, 2);
    EnterStage();
    OpenWorld(3);
    Touch(0, kLevel0X, kLevel0Y);
    Touch(2, kLevel0X, kLevel0Y);
    EXPECT_EQ(game()->GetCurrentLevel(), 30);
}

// The system takes a touch away (a call, a dialog): the drag ends, but nothing starts.
TEST_F(StagePagingTest, ACancelledTouchSnapsButStartsNoLevel) {
    EnterStage();
    OpenWorld(0);
    Touch(0, kLevel0X, kLevel0Y);
    Touch(3, kLevel0X, kLevel0Y);
    EXPECT_EQ(ButtonSounds(), 0);
    EXPECT_TRUE(TouchesOn());
    EXPECT_TRUE(Ui()->IsSnapping());

    Drag(300, 200, kPageY);
    Touch(3, 200, kPageY);
    EXPECT_EQ(Ui()->GetTargetPage(), 1);
    SnapFrames();
    EXPECT_EQ(StripX(), -640);
}

TEST_F(StagePagingTest, AFingerStopsTheSnapAndNoLevelStartsAwayFromTheRestingPlace) {
    EnterStage();
    OpenWorld(0);
    Drag(300, 200, kPageY);
    Touch(2, 200, kPageY);
    frames(3);
    const float x = StripX();
    Touch(0, kLevel0X, kLevel0Y);
    frames(2);
    EXPECT_EQ(StripX(), x);
    EXPECT_FALSE(Ui()->IsSnapping());
    Touch(2, kLevel0X, kLevel0Y);  // the strip is 160 points off page 0
    EXPECT_EQ(ButtonSounds(), 0);
    SnapFrames();
    EXPECT_EQ(StripX(), -640) << "the snap goes on to the target";
}

TEST_F(StagePagingTest, ATapOnATallWindowFindsTheSameButton) {
    engine::View::shared().setFrameSize(720, 1280);
    director().reshapeProjection(engine::Size(720, 1280));
    EnterStage();
    OpenWorld(0);
    // The design area is 720 x 1080, 100 points up from the window's bottom.
    EXPECT_EQ(WindowPoint(kLevel0X, kLevel0Y), engine::Vec2(kLevel0X * 1.125f, kLevel0Y * 1.125f + 100));
    Touch(0, kLevel0X, kLevel0Y);
    Touch(2, kLevel0X, kLevel0Y);
    EXPECT_EQ(ButtonSounds(), 1);
    EXPECT_EQ(game()->GetCurrentLevel(), 0);
    // Just below level 0's button is no button.
    FinishFade();
    Enter(SCENE_STAGE);
    frames(kFadeFrames);
    OpenWorld(0);
    Touch(0, kLevel0X, 659 - 150 - 4);
    Touch(2, kLevel0X, 659 - 150 - 4);
    EXPECT_EQ(ButtonSounds(), 0);
}

TEST_F(StagePagingTest, BackFromAStageModeGameOpensThePageOfTheLevelPlayed) {
    game()->SetGameMode(GAME_MODE_STAGE);
    game()->SetCurrentLevel(37);
    Enter(SCENE_GAME);
    Enter(SCENE_STAGE);
    EXPECT_EQ(Stage()->GetSelectmode(), SELECT_MODE_LEVEL);
    EXPECT_EQ(Ui()->GetPage(), 3);
    EXPECT_EQ(StripX(), -1920);
    EXPECT_EQ(ShownFrame(Ui()->GetSlot(CStageUILayer::kSlotFirstPageDot + 3)), 1);
}

TEST_F(StagePagingTest, TheWorldMapTakesNoDrag) {
    EnterStage();
    Drag(300, 100, kPageY);
    Touch(2, 100, kPageY);
    EXPECT_EQ(StripX(), 0);
    EXPECT_FALSE(Ui()->IsSnapping());
}

}  // namespace
