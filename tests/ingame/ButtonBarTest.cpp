// The in-game button bar: the control help of the first play, the pause and control
// buttons with their pop-ups, the display button, and the locks during a game over.
#include <algorithm>

#include "core/NativeMethods.h"
#include "ingame/MenuPopUpLayer.h"
#include "tests/ingame/InGameFixture.h"

namespace {

// The tests reach the bar in two ways. Tap sends a touch to a point, so a disabled touch area
// stops it; a direct call such as btnControl goes past that lock and reaches the handler itself.
class ButtonBarTest : public InGameTest {
protected:
    static bool Touchable(int tag) { return Bar()->GetBarItem(tag)->isEnabled(); }
    static bool HelpShown() { return Bar()->GetBarItem(BAR_ITEM_HELP)->isVisible(); }
    // Matches the start of a recorded call, so a bare method name is enough, and a longer text
    // such as "setScreenOrientation (I)V 3" also pins the signature and the argument.
    bool JavaCalled(const std::string& name) {
        return std::any_of(JavaCalls().begin(), JavaCalls().end(),
                           [&](const std::string& call) { return call.rfind(name, 0) == 0; });
    }
};

TEST_F(ButtonBarTest, FirstPlayWaitsForTheControlHelpUntilEightSecondsPass) {
    // Cleared before the scene is entered, because the help must already be up when EnterGame
    // returns.
    SetSlot(SAVE_SLOT_CONTROL_HELP_SEEN, 0);
    EnterGame();
    EXPECT_TRUE(HelpShown());
    EXPECT_TRUE(game()->GetPause());
    for (int tag : {BAR_ITEM_PAUSE_HIT, BAR_ITEM_DISPLAY_HIT, BAR_ITEM_CONTROL_HIT}) EXPECT_FALSE(Touchable(tag));
    // A tap on the locked pause button must go nowhere, or a pop-up would open over the help.
    Tap(BarItemPoint(BAR_ITEM_PAUSE_HIT));
    EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr);
    const float time = game()->GetStageTime();
    // 478 frames and the 2 below make 480, which is eight seconds at 60 frames a second. The help
    // must still be up just before the end, so closing too early fails as well.
    frames(478);
    EXPECT_TRUE(HelpShown());
    // Exact equality is right here: a paused game adds nothing at all to the stage time.
    EXPECT_EQ(game()->GetStageTime(), time);
    frames(2);
    EXPECT_FALSE(HelpShown());
    EXPECT_FALSE(game()->GetPause());
    EXPECT_EQ(Slot(SAVE_SLOT_CONTROL_HELP_SEEN), 1);
    for (int tag : {BAR_ITEM_PAUSE_HIT, BAR_ITEM_DISPLAY_HIT, BAR_ITEM_CONTROL_HIT}) EXPECT_TRUE(Touchable(tag));

    Enter(SCENE_GAME);  // once seen, never again
    EXPECT_FALSE(HelpShown());
    EXPECT_FALSE(game()->GetPause());
}

TEST_F(ButtonBarTest, TappingTheHelpClosesIt) {
    SetSlot(SAVE_SLOT_CONTROL_HELP_SEEN, 0);
    EnterGame();
    // The help takes the touch itself, while the buttons around it are still locked.
    Tap(BarItemPoint(BAR_ITEM_HELP));
    EXPECT_FALSE(HelpShown());
    EXPECT_FALSE(game()->GetPause());
    EXPECT_EQ(Slot(SAVE_SLOT_CONTROL_HELP_SEEN), 1);
}

TEST_F(ButtonBarTest, BackKeyDuringTheHelpClosesItAndOpensThePause) {
    SetSlot(SAVE_SLOT_CONTROL_HELP_SEEN, 0);
    EnterGame();
    director().keyDispatcher().dispatchBack();
    // The result of the key is looked for after a frame has run, not straight after the dispatch.
    frames(1);
    EXPECT_FALSE(HelpShown());
    EXPECT_EQ(Slot(SAVE_SLOT_CONTROL_HELP_SEEN), 1);
    ASSERT_NE(dynamic_cast<CMenuPopUpLayer*>(Scene()->GetPopUpLayer()), nullptr);
    EXPECT_TRUE(game()->GetPause());
    // The back key halts the director as well as the game, unlike a tap on the pause button, which
    // leaves the director running.
    EXPECT_TRUE(director().isPaused());
    // The pause button stays open to touches because it is the way out of the menu; the other two
    // are locked until the menu closes.
    EXPECT_TRUE(Touchable(BAR_ITEM_PAUSE_HIT));
    EXPECT_FALSE(Touchable(BAR_ITEM_DISPLAY_HIT));
    EXPECT_FALSE(Touchable(BAR_ITEM_CONTROL_HIT));
    Tap(BarItemPoint(BAR_ITEM_PAUSE_HIT));  // the pause button closes it again
    EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr);
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(game()->GetPause());
    EXPECT_TRUE(Touchable(BAR_ITEM_CONTROL_HIT));
}

TEST_F(ButtonBarTest, BackKeyWhileAPopUpIsOpenIsDropped) {
    for (enPopUpLayerTag kind : {POPUP_MENU, POPUP_KEY}) {
        EnterGame();
        // Each pop-up is opened the way a player gets to it: the menu by the back key, the control
        // pop-up by its button.
        if (kind == POPUP_MENU) {
            director().keyDispatcher().dispatchBack();
            frames(1);
        } else {
            Tap(BarItemPoint(BAR_ITEM_CONTROL_HIT));
        }
        ASSERT_NE(Scene()->GetPopUpLayer(), nullptr) << kind;
        // The key under test, pressed while the pop-up is still up.
        director().keyDispatcher().dispatchBack();
        frames(1);
        // The pop-up is taken away by hand and the director set going again, as the back key had
        // stopped it in the menu pass. If the second key had been stored instead of dropped, the
        // two frames that follow would open a new pause menu.
        Scene()->RemovePopUp();
        director().resume();
        frames(2);
        EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr) << kind;
        EXPECT_FALSE(game()->GetPause()) << kind;
    }
}

TEST_F(ButtonBarTest, PauseButtonPausesTheGameAndTheMusicButNotTheDirector) {
    EnterGame();
    // Forgets the sounds of entering the game, so a pauseMusic found below comes from this tap.
    audio().clear();
    Tap(BarItemPoint(BAR_ITEM_PAUSE_HIT));
    ASSERT_NE(dynamic_cast<CMenuPopUpLayer*>(Scene()->GetPopUpLayer()), nullptr);
    EXPECT_TRUE(game()->GetPause());
    // With the director still running, the five frames below do pass, and the stage time stands
    // still because of the game's own pause.
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(AudioCalls("pauseMusic").empty());
    EXPECT_FALSE(Touchable(BAR_ITEM_CONTROL_HIT));
    EXPECT_FALSE(Touchable(BAR_ITEM_DISPLAY_HIT));
    const float time = game()->GetStageTime();
    frames(5);
    EXPECT_EQ(game()->GetStageTime(), time);
    Tap(BarItemPoint(BAR_ITEM_PAUSE_HIT));
    EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr);
    frames(1);
    // Strictly greater after one frame: closing the menu must start the clock again, not merely
    // remove the picture.
    EXPECT_GT(game()->GetStageTime(), time);
}

TEST_F(ButtonBarTest, ControlButtonWhileThePauseMenuIsOpenOnlyClosesIt) {
    EnterGame();
    // The menu and the pause are set up by hand and the handler is called directly, since the
    // control button takes no touches while the menu is open. The handler must close the menu
    // without putting the control pop-up in its place.
    Scene()->AddPopUp(POPUP_MENU);
    game()->SetPause(true);
    Bar()->btnControl(Bar()->GetBarItem(BAR_ITEM_CONTROL_HIT));
    EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr);
    EXPECT_FALSE(game()->GetPause());
}

TEST_F(ButtonBarTest, ButtonsAndBackKeyDoNothingOnceTheGameIsOverOrTheOfferSpent) {
    EnterGame();
    // Each pass leaves one reason to refuse. In the first the game is over while the counter is
    // set; in the second the game is not over but the counter is cleared.
    for (bool over : {true, false}) {
        game()->SetGameOver(over);
        game()->SetGameCounter(over);
        // Called directly, so the refusal has to come from the handlers and not from disabled
        // items.
        Bar()->btnPause(Bar()->GetBarItem(BAR_ITEM_PAUSE_HIT));
        Bar()->btnControl(Bar()->GetBarItem(BAR_ITEM_CONTROL_HIT));
        Bar()->btnDisplay(Bar()->GetBarItem(BAR_ITEM_DISPLAY_HIT));
        Bar()->ShowPause();
        EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr);
        // Still portrait, which shows that btnDisplay did not turn the game.
        EXPECT_EQ(game()->GetGameDeviceOrientation(), ORIENTATION_PORTRAIT);
        EXPECT_FALSE(game()->GetPause());
    }
}

TEST_F(ButtonBarTest, DisplayButtonTurnsTheGameToLandscapeAndTheLayersFollow) {
    EnterGame();
    Tap(BarItemPoint(BAR_ITEM_DISPLAY_HIT));
    EXPECT_EQ(game()->GetGameDeviceOrientation(), ORIENTATION_LANDSCAPE_LEFT);
    EXPECT_EQ(Slot(SAVE_SLOT_LANDSCAPE), 1);
    // "(I)V" is the JNI signature of a method that takes an int and returns nothing; the 3 after
    // it is the argument passed.
    EXPECT_TRUE(JavaCalled("setScreenOrientation (I)V 3"));
    auto* shown = dynamic_cast<engine::MenuItemToggle*>(Bar()->GetBarItem(BAR_ITEM_DISPLAY));
    EXPECT_EQ(shown->selectedIndex(), 1u);
    // The window size has its sides swapped at once, before the activity reports the turn below.
    EXPECT_EQ(director().winSize(), engine::Size(960, 640));

    // The activity reports the turn; the field, the bar and the controls lay themselves out.
    Java_org_quillon_Tandrellite_TandrelLite_rotionView(nullptr, nullptr);
    // The field is 672 points high and must fit a window 640 high, which gives a scale of about
    // 0.952.
    EXPECT_FLOAT_EQ(View()->scale(), 640.0f / 672.0f);
    const engine::Rect clip = View()->GetClipRect();
    // The clip's x counts from the middle of the window, so adding 480, half of 960, gives its
    // left edge. That edge belongs at 160, which centres a strip 640 wide.
    EXPECT_NEAR(clip.origin.x + 480, (960 - 640) / 2.0f, 0.01f);
    EXPECT_NEAR(clip.size.height, 640, 0.01f);
    EXPECT_NEAR(Pad()->getChildByTag(CONTROL_SLOT_A)->position().x, 761.1f, 0.01f);
    // The slot keeps whole points, so 761.1 is stored as 761.
    EXPECT_EQ(Slot(SAVE_SLOT_LAYOUT_LANDSCAPE), 761);
    EXPECT_EQ(Bar()->GetBarItem(BAR_ITEM_PAUSE)->position(), engine::Vec2(960 - 50, 640));
    EXPECT_EQ(Bar()->GetBarItem(BAR_ITEM_DISPLAY)->position(), engine::Vec2(10, 640));

    // The orientation now has to come from what was saved, not from a tap.
    Enter(SCENE_GAME);  // the next game scene starts in landscape
    EXPECT_EQ(game()->GetGameDeviceOrientation(), ORIENTATION_LANDSCAPE_LEFT);
    EXPECT_EQ(dynamic_cast<engine::MenuItemToggle*>(Bar()->GetBarItem(BAR_ITEM_DISPLAY_HIT))->selectedIndex(), 1u);
}

// Each button has a larger touch area over it; the area takes touches but is not seen, so
// the player sees each button once.
TEST_F(ButtonBarTest, TheLargerTouchAreasAreNotSeenOverTheirButtons) {
    EnterGame();
    for (int tag : {BAR_ITEM_PAUSE_HIT, BAR_ITEM_DISPLAY_HIT, BAR_ITEM_CONTROL_HIT})
        EXPECT_EQ(Bar()->GetBarItem(tag)->opacity(), 0) << tag;
    for (int tag : {BAR_ITEM_PAUSE, BAR_ITEM_CONTROL}) EXPECT_GT(Bar()->GetBarItem(tag)->opacity(), 0) << tag;
}

// The shapes differ on purpose: 640x960 is 2:3, 768x1024 is wider at 3:4 and 1080x1920 narrower at
// 9:16. A placement that holds for one shape alone fails on the others.
const TestWindow kBarWindows[] = {
    {"Portrait640x960", 640, 960, false},   {"Portrait720x1280", 720, 1280, false},
    {"Portrait768x1024", 768, 1024, false}, {"Portrait1080x1920", 1080, 1920, false},
    {"Portrait480x800", 480, 800, false},   {"Landscape960x640", 960, 640, true},
    {"Landscape1280x720", 1280, 720, true},
};

class BarPlacementTest : public ButtonBarTest, public ::testing::WithParamInterface<TestWindow> {
protected:
    // An item's picture in window points (its anchor is its top-left corner).
    static engine::Rect Drawn(int tag) {
        engine::Node* item = Bar()->GetBarItem(tag);
        // In its own space the item runs from (0, 0) to its content size. Converting both corners
        // takes in the scale of its parents, so the size comes out in window points too.
        const engine::Vec2 low = item->convertToWorldSpace(engine::Vec2());
        const engine::Vec2 high =
            item->convertToWorldSpace(engine::Vec2(item->contentSize().width, item->contentSize().height));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
};

// The design area is scaled to the window and centred on it; the bar runs along its top edge,
// every picture whole on the window, the buttons above the play field when standing.
TEST_P(BarPlacementTest, TheBarLiesWholeAlongTheTopOfTheDesignArea) {
    const TestWindow& c = GetParam();
    // The orientation and the window must be set before the game is entered, as the scene lays
    // itself out from them.
    SetSlot(SAVE_SLOT_LANDSCAPE, c.landscape ? 1 : 0);
    SetWindow(c.width, c.height);
    EnterGame();
    const engine::Vec2 vs = game()->GetGameViewScale();
    const engine::Size view = game()->GetGameViewSize();
    const float top = c.height / 2 + vs.y * view.height / 2;
    // The middle of the design area lands on the middle of the window. For a view 640 wide at
    // scale 1 in a window 768 wide, design x 10 lands at 384 + (10 - 320) = 74.
    auto windowX = [&](float x) { return c.width / 2 + vs.x * (x - view.width / 2); };
    const struct {
        int tag;
        // Control and pause are measured from the right edge, so they keep their distance from it
        // when the view is wider.
        float left;  // design points
    } buttons[] = {{BAR_ITEM_DISPLAY, 10}, {BAR_ITEM_CONTROL, view.width - 180}, {BAR_ITEM_PAUSE, view.width - 50}};
    const float fieldTop = View()->convertToWorldSpace(engine::Vec2(0, 672)).y;
    for (const auto& b : buttons) {
        const engine::Rect box = Drawn(b.tag);
        EXPECT_NEAR(box.origin.x, windowX(b.left), 0.01f) << b.tag;
        EXPECT_NEAR(box.origin.y + box.size.height, top, 0.01f) << b.tag;
        // Left out in landscape, where the field takes the full height and leaves no room above it
        // for the buttons.
        if (!c.landscape) {
            EXPECT_GE(box.origin.y, fieldTop - 0.01f) << b.tag;
        }
    }
    // The pictures seen; the larger touch areas may reach past the window's edge.
    for (int tag : {BAR_ITEM_PAUSE, BAR_ITEM_DISPLAY, BAR_ITEM_CONTROL, BAR_ITEM_HELP}) {
        const engine::Rect box = Drawn(tag);
        EXPECT_GE(box.origin.x, -0.01f) << tag;
        EXPECT_GE(box.origin.y, -0.01f) << tag;
        EXPECT_LE(box.origin.x + box.size.width, c.width + 0.01f) << tag;
        EXPECT_LE(box.origin.y + box.size.height, c.height + 0.01f) << tag;
    }
    // A tap where the display button is seen turns the game.
    const engine::Rect display = Drawn(BAR_ITEM_DISPLAY);
    // The point is worked out from the design position, with just the size taken from the drawn
    // box, so the touch area must lie where the layout puts the button.
    Tap(engine::Vec2(windowX(10) + display.size.width / 2, top - display.size.height / 2));
    // The button works as a switch, so a game started in landscape turns back to portrait.
    EXPECT_EQ(game()->GetGameDeviceOrientation(), c.landscape ? ORIENTATION_PORTRAIT : ORIENTATION_LANDSCAPE_LEFT);
}

// The rows' names hold letters and digits alone, which GoogleTest accepts as they are.
INSTANTIATE_TEST_SUITE_P(Windows, BarPlacementTest, ::testing::ValuesIn(kBarWindows),
                         [](const ::testing::TestParamInfo<TestWindow>& row) { return std::string(row.param.name); });

}  // namespace
