// Editing the controls through the control settings: pages, selection, drag bounds,
// push-aside, resizing, opacities, and the back, default and save steps.
#include <cmath>
#include <string>
#include <vector>

#include "engine/Slider.h"
#include "tests/ingame/InGameFixture.h"

namespace {

class LayoutEditTest : public InGameTest {
protected:
    // Opens the control settings with the bar's control button, then their size page.
    void OpenSizePage() {
        EnterGame();
        Tap(BarItemPoint(BAR_ITEM_CONTROL_HIT));
        ASSERT_NE(KeyPopUp(), nullptr);
        Tap(PageItemPoint(KEY_MODE_MAIN, 0));
        ASSERT_EQ(KeyPopUp()->GetKeyMode(), KEY_MODE_SIZE);
    }
    static engine::Vec2 Position(int control) { return Pad()->getChildByTag(control)->position(); }
    static void Drag(int control, const engine::Vec2& by) {
        const engine::Vec2 from = ControlAt(control);
        Down(from);
        Move(from + by);
        Up(from + by);
    }
    // The pushed button touches the kept one, or lies farther off, with its whole circle on
    // the window, right of the middle line and below half the height.
    static void ExpectPushedClear(int kept, int pushed) {
        const engine::Size win = director().winSize();
        auto reach = [](int control) {
            CBasicButtonInput* input = control == CONTROL_SLOT_A ? Pad()->GetButtonA() : Pad()->GetButtonB();
            return input->GetRadius() * Pad()->GetBtnScale(control);
        };
        const engine::Vec2 p = Position(pushed);
        const engine::Vec2 k = Position(kept);
        EXPECT_GE(std::hypot(p.x - k.x, p.y - k.y), reach(kept) + reach(pushed) - 0.01f);
        EXPECT_GE(p.x - reach(pushed), win.width / 2 + 1 - 0.01f);
        EXPECT_LE(p.x + reach(pushed), win.width - 1 + 0.01f);
        EXPECT_GE(p.y - reach(pushed), 1 - 0.01f);
        EXPECT_LE(p.y + reach(pushed), win.height / 2 + 0.01f);
    }
    static engine::Slider* SizeSlider() { return KeyPopUp()->GetSlider(CKeyPopUpLayer::kSizeSliderTag); }
    static std::vector<int> LayoutSlots() {
        std::vector<int> values;
        for (int i = 0; i < 9; ++i) values.push_back(Slot(SAVE_SLOT_LAYOUT_PORTRAIT + i));
        return values;
    }
};

TEST_F(LayoutEditTest, ControlsTakeDragsOnlyOnTheSizePage) {
    EnterGame();
    Tap(BarItemPoint(BAR_ITEM_CONTROL_HIT));
    ASSERT_NE(KeyPopUp(), nullptr);
    EXPECT_EQ(KeyPopUp()->GetKeyMode(), KEY_MODE_MAIN);
    EXPECT_TRUE(game()->GetPause());
    EXPECT_TRUE(KeyPopUp()->getChildByTag(CKeyPopUpLayer::kHeadingTag)->isVisible());
    Drag(CONTROL_SLOT_A, engine::Vec2(60, 60));
    EXPECT_EQ(Position(CONTROL_SLOT_A), engine::Vec2(418, 91));

    Tap(PageItemPoint(KEY_MODE_MAIN, 0));
    EXPECT_TRUE(Pad()->GetEditMode());
    EXPECT_FALSE(SizeSlider()->isVisible());
    Drag(CONTROL_SLOT_A, engine::Vec2(20, 60));
    EXPECT_EQ(Position(CONTROL_SLOT_A), engine::Vec2(438, 151));
    EXPECT_TRUE(SizeSlider()->isVisible());
    EXPECT_FLOAT_EQ(SizeSlider()->minimumValue(), 0.7f);
    EXPECT_FLOAT_EQ(SizeSlider()->maximumValue(), 1.5f);
    EXPECT_FLOAT_EQ(SizeSlider()->value(), 1.0f);
    EXPECT_EQ(Pad()->getChildByTag(CONTROL_SLOT_A)->zOrder(), 1);

    // A touch on an empty spot clears the selection.
    Tap(engine::Vec2(320, 560));
    EXPECT_EQ(Pad()->GetSelectControl(), CONTROL_SLOT_NONE);
    EXPECT_FALSE(SizeSlider()->isVisible());
    for (int control = 0; control < 3; ++control) EXPECT_EQ(Pad()->getChildByTag(control)->zOrder(), 0);
}

TEST_F(LayoutEditTest, DragsStopAtTheirBounds) {
    OpenSizePage();
    const struct {
        int control;
        engine::Vec2 by;
        engine::Vec2 expected;
    } cases[] = {
        {CONTROL_SLOT_A, {-400, 0}, {320 + 1 + 76.5f, 91}},  // circle right of the middle line
        {CONTROL_SLOT_A, {600, 0}, {639, 91}},               // centre one point inside
        {CONTROL_SLOT_PAD, {0, 600}, {160, 480 - 122}},      // circle below half the height
        {CONTROL_SLOT_PAD, {-400, -400}, {1, 1}},
        {CONTROL_SLOT_PAD, {400, 0}, {320 - 1 - 122, 1}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 from = ControlAt(c.control);
        Down(from);
        Move(from + c.by);
        EXPECT_NEAR(Position(c.control).x, c.expected.x, 1e-3) << c.control;
        EXPECT_NEAR(Position(c.control).y, c.expected.y, 1e-3) << c.control;
        Up(from + c.by);
    }
}

TEST_F(LayoutEditTest, ADroppedButtonPushesTheOtherAsideWithinTheBounds) {
    OpenSizePage();
    // Onto B: no push while moving; on release B would go past the right edge beside A and
    // across the middle line on A's left, so it goes round A to the nearest place that fits.
    const engine::Vec2 from = ControlAt(CONTROL_SLOT_A);
    Down(from);
    Move(from + engine::Vec2(52, 209));  // A to (470, 300), its circle over B's
    EXPECT_EQ(Position(CONTROL_SLOT_B), engine::Vec2(542, 177));
    Up(from + engine::Vec2(52, 209));
    EXPECT_EQ(Position(CONTROL_SLOT_A), engine::Vec2(470, 300));
    ExpectPushedClear(CONTROL_SLOT_A, CONTROL_SLOT_B);
    // Each zone still lies inside the window's lower-right quarter.
    for (CBasicButtonInput* button : {Pad()->GetButtonA(), Pad()->GetButtonB()}) {
        const engine::Rect zone = button->GetInputRect();
        const engine::Vec2 left = button->convertToWorldSpace(zone.origin);
        EXPECT_GE(left.x, 319.99f);
        EXPECT_GE(zone.size.width, 0.0f);
    }
}

// The bounds hold their lines: a button pushed straight aside to just touch the dropped one
// may sit with its circle on a bound's line (1 point in from the edges, at the middle line
// or at half the height), so it is moved no farther than that.
TEST_F(LayoutEditTest, AButtonPushedOntoABoundsLineStaysOnIt) {
    const struct {
        const char* name;
        engine::Vec2 parked, pushedAt, droppedAt, expected;  // B pushed by A; the radii 76.5
    } cases[] = {
        {"right edge", {600, 400}, {540, 150}, {409.5f, 150}, {640 - 1 - 76.5f, 150}},
        {"middle line", {600, 400}, {440, 150}, {550.5f, 150}, {320 + 1 + 76.5f, 150}},
        {"half the height", {400, 100}, {480, 390}, {480, 250.5f}, {480, 480 - 76.5f}},
        {"bottom edge", {600, 400}, {480, 100}, {480, 230.5f}, {480, 1 + 76.5f}},
    };
    OpenSizePage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tap(PageItemPoint(KEY_MODE_SIZE, 1));  // default layout
        Drag(CONTROL_SLOT_A, c.parked - Position(CONTROL_SLOT_A));
        Drag(CONTROL_SLOT_B, c.pushedAt - Position(CONTROL_SLOT_B));
        ASSERT_EQ(Position(CONTROL_SLOT_A), c.parked);
        ASSERT_EQ(Position(CONTROL_SLOT_B), c.pushedAt);
        Drag(CONTROL_SLOT_A, c.droppedAt - Position(CONTROL_SLOT_A));
        EXPECT_EQ(Position(CONTROL_SLOT_A), c.droppedAt);
        EXPECT_NEAR(Position(CONTROL_SLOT_B).x, c.expected.x, 1e-3);
        EXPECT_NEAR(Position(CONTROL_SLOT_B).y, c.expected.y, 1e-3);
    }
}

// Departs from the x-only overlap rule: the default A and B overlap in x (A ends at 494.5,
// B begins at 465.5) but their circles are apart, and so they stay.
TEST_F(LayoutEditTest, ButtonsWhoseCirclesAreApartAreNotPushedHoweverTheirXRangesLie) {
    OpenSizePage();
    Drag(CONTROL_SLOT_A, engine::Vec2(-60, 0));  // stopped at 397.5, ending at 474
    EXPECT_EQ(Position(CONTROL_SLOT_B), engine::Vec2(542, 177));
    Drag(CONTROL_SLOT_B, engine::Vec2(-60, 200));  // B above A, its x range inside A's
    EXPECT_NEAR(Position(CONTROL_SLOT_A).x, 397.5f, 1e-3);
    EXPECT_EQ(Position(CONTROL_SLOT_A).y, 91);
}

TEST_F(LayoutEditTest, EnlargingAButtonUntilItOverlapsPushesTheOtherAtOnce) {
    OpenSizePage();
    Drag(CONTROL_SLOT_A, engine::Vec2(600, 0));  // A to 639: B goes round it, touching it
    ExpectPushedClear(CONTROL_SLOT_A, CONTROL_SLOT_B);
    const engine::Vec2 b = Position(CONTROL_SLOT_B);
    Tap(ControlAt(CONTROL_SLOT_B));  // select B; touching is no overlap
    EXPECT_EQ(Position(CONTROL_SLOT_A).x, 639);
    EXPECT_EQ(Position(CONTROL_SLOT_B), b);
    SizeSlider()->setValue(1.2f);
    EXPECT_FLOAT_EQ(Pad()->GetBtnScale(CONTROL_SLOT_B), 1.2f);
    EXPECT_EQ(Position(CONTROL_SLOT_B), b);
    ExpectPushedClear(CONTROL_SLOT_B, CONTROL_SLOT_A);  // A comes wholly back onto the window
}

// The built-in layouts of both orientations.
class LayoutEditOrientationTest : public LayoutEditTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        LayoutEditTest::SetUp();
        if (GetParam()) {
            SetSlot(SAVE_SLOT_LANDSCAPE, 1);  // the game scene turns the window by it
            SetWindow(960, 640);
        }
    }
    static std::vector<engine::Vec2> Positions() {
        std::vector<engine::Vec2> all;
        for (int control = 0; control < CPadInputLayer::kControlCount; ++control) all.push_back(Position(control));
        return all;
    }
};

TEST_P(LayoutEditOrientationTest, ATapOnAnyControlMovesNoOther) {
    OpenSizePage();
    const std::vector<engine::Vec2> before = Positions();
    for (int control = 0; control < CPadInputLayer::kControlCount; ++control) {
        Tap(ControlAt(control));
        EXPECT_EQ(Pad()->GetSelectControl(), control);
        EXPECT_EQ(Positions(), before) << "after a tap on " << control;
    }
}

TEST_P(LayoutEditOrientationTest, ARealOverlapStillPushesTheOtherButtonClearOfIt) {
    const struct {
        const char* name;
        int dragged, other;
        engine::Vec2 offset;  // from the other button's centre, where the dragged one is dropped
    } cases[] = {
        {"A dropped on B", CONTROL_SLOT_A, CONTROL_SLOT_B, {0, 0}},
        {"A dropped left of B", CONTROL_SLOT_A, CONTROL_SLOT_B, {-60, 20}},
        {"B dropped below A", CONTROL_SLOT_B, CONTROL_SLOT_A, {30, -50}},
        {"B dropped on A", CONTROL_SLOT_B, CONTROL_SLOT_A, {0, 0}},
    };
    OpenSizePage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tap(PageItemPoint(KEY_MODE_SIZE, 1));  // default layout
        Drag(c.dragged, Position(c.other) + c.offset - Position(c.dragged));
        ExpectPushedClear(c.dragged, c.other);
    }
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, LayoutEditOrientationTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             return row.param ? "Landscape" : "Portrait";
                         });

TEST_F(LayoutEditTest, BackUndoesTheLatestEditOfEachControlAndStoresNothing) {
    OpenSizePage();
    const std::vector<int> stored = LayoutSlots();
    Drag(CONTROL_SLOT_PAD, engine::Vec2(30, 40));
    Drag(CONTROL_SLOT_PAD, engine::Vec2(10, 0));
    SizeSlider()->setValue(1.2f);
    EXPECT_FLOAT_EQ(Pad()->GetBtnScale(CONTROL_SLOT_PAD), 1.2f);
    Tap(PageItemPoint(KEY_MODE_SIZE, 0));  // back
    EXPECT_EQ(KeyPopUp()->GetKeyMode(), KEY_MODE_MAIN);
    EXPECT_FALSE(Pad()->GetEditMode());
    // The second touch re-remembered the first drag; its own drag and the resize are undone.
    EXPECT_EQ(Position(CONTROL_SLOT_PAD), engine::Vec2(190, 176));
    EXPECT_FLOAT_EQ(Pad()->GetBtnScale(CONTROL_SLOT_PAD), 1.0f);
    EXPECT_EQ(Position(CONTROL_SLOT_A), engine::Vec2(418, 91));
    EXPECT_EQ(LayoutSlots(), stored);
}

TEST_F(LayoutEditTest, SaveStoresTheLayoutAndItComesBackInTheNextScene) {
    OpenSizePage();
    Drag(CONTROL_SLOT_PAD, engine::Vec2(30, 40));
    Drag(CONTROL_SLOT_A, engine::Vec2(0, 50));
    SizeSlider()->setValue(1.26f);
    Tap(PageItemPoint(KEY_MODE_SIZE, 2));  // save
    EXPECT_EQ(KeyPopUp()->GetKeyMode(), KEY_MODE_MAIN);
    const engine::Vec2 b = Position(CONTROL_SLOT_B);  // pushed aside by A
    EXPECT_EQ(LayoutSlots(),
              (std::vector<int>{418, 141, 126, static_cast<int>(b.x), static_cast<int>(b.y), 100, 190, 176, 100}));
    // Opening the page again shows no slider until a control is touched.
    Tap(PageItemPoint(KEY_MODE_MAIN, 0));
    EXPECT_FALSE(SizeSlider()->isVisible());

    Tap(PageItemPoint(KEY_MODE_SIZE, 0));
    Tap(PageItemPoint(KEY_MODE_MAIN, 2));  // resume
    Enter(SCENE_GAME);
    EXPECT_EQ(Position(CONTROL_SLOT_A), engine::Vec2(418, 141));
    EXPECT_FLOAT_EQ(Pad()->GetBtnScale(CONTROL_SLOT_A), 1.26f);
    EXPECT_EQ(Position(CONTROL_SLOT_PAD), engine::Vec2(190, 176));
}

TEST_F(LayoutEditTest, DefaultStoresTheBuiltInLayoutAtOnceAndBecomesTheUndoPoint) {
    OpenSizePage();
    Drag(CONTROL_SLOT_A, engine::Vec2(0, 80));
    Tap(PageItemPoint(KEY_MODE_SIZE, 2));  // save the moved layout
    Tap(PageItemPoint(KEY_MODE_MAIN, 0));
    Drag(CONTROL_SLOT_PAD, engine::Vec2(50, 0));
    Tap(PageItemPoint(KEY_MODE_SIZE, 1));  // default
    EXPECT_EQ(KeyPopUp()->GetKeyMode(), KEY_MODE_SIZE);
    EXPECT_EQ(LayoutSlots(), (std::vector<int>{418, 91, 100, 542, 177, 100, 160, 136, 100}));
    Tap(PageItemPoint(KEY_MODE_SIZE, 0));  // back: to the default layout
    EXPECT_EQ(Position(CONTROL_SLOT_A), engine::Vec2(418, 91));
    EXPECT_EQ(Position(CONTROL_SLOT_PAD), engine::Vec2(160, 136));
}

TEST_F(LayoutEditTest, BarControlButtonClosesOnlyFromTheMainPage) {
    OpenSizePage();
    Tap(BarItemPoint(BAR_ITEM_CONTROL_HIT));
    EXPECT_NE(KeyPopUp(), nullptr);
    Tap(PageItemPoint(KEY_MODE_SIZE, 0));
    Tap(BarItemPoint(BAR_ITEM_CONTROL_HIT));
    EXPECT_EQ(Scene()->GetPopUpLayer(), nullptr);
    EXPECT_FALSE(game()->GetPause());
    EXPECT_FALSE(Pad()->GetEditMode());
    EXPECT_FALSE(Pad()->isTouchEnabled());
}

TEST_F(LayoutEditTest, ZonesPulseWhileEditingAndHideWhenEditingEnds) {
    OpenSizePage();
    frames(1);
    EXPECT_EQ(Pad()->GetPulseOpacity(), 30.0f);
    int frame = 1;
    while (Pad()->GetPulseOpacity() < 160.0f && frame < 200) {
        frames(1);
        ++frame;
    }
    EXPECT_NEAR(frame, 1 + 65, 1);  // 130 units at 2 a frame
    auto zone = [](CBasicButtonInput* b) { return b->getChildByTag(CBasicButtonInput::kZoneLayerTag)->opacity(); };
    EXPECT_EQ(zone(Pad()->GetButtonA()), 160);
    EXPECT_EQ(zone(Pad()->GetButtonB()), 160);
    // A's zone shows red, B's blue.
    auto colour = [](CBasicButtonInput* b) { return b->getChildByTag(CBasicButtonInput::kZoneLayerTag)->color(); };
    EXPECT_EQ(colour(Pad()->GetButtonA()), engine::Color3B(255, 0, 0));
    EXPECT_EQ(colour(Pad()->GetButtonB()), engine::Color3B(0, 0, 255));
    Tap(PageItemPoint(KEY_MODE_SIZE, 0));
    EXPECT_EQ(zone(Pad()->GetButtonA()), 0);
    EXPECT_EQ(zone(Pad()->GetButtonB()), 0);
}

TEST_F(LayoutEditTest, OpacityPageSlidersBackDefaultAndSave) {
    EnterGame();
    Tap(BarItemPoint(BAR_ITEM_CONTROL_HIT));
    Tap(PageItemPoint(KEY_MODE_MAIN, 1));
    ASSERT_EQ(KeyPopUp()->GetKeyMode(), KEY_MODE_OPACITY);
    engine::Slider* buttons = KeyPopUp()->GetSlider(CKeyPopUpLayer::kButtonOpacitySliderTag);
    engine::Slider* pad = KeyPopUp()->GetSlider(CKeyPopUpLayer::kPadOpacitySliderTag);
    EXPECT_TRUE(buttons->isVisible());
    EXPECT_EQ(buttons->value(), 80.0f);
    EXPECT_EQ(pad->value(), 150.0f);
    buttons->setValue(127.9f);
    pad->setValue(20.0f);
    EXPECT_EQ(Pad()->GetAOpacity(), 127);
    EXPECT_EQ(Pad()->GetButtonSprite(CONTROL_SLOT_B)->GetPressSprite()->opacity(), 127);
    EXPECT_EQ(Pad()->GetPadSprite()->GetBackgroundSprite()->opacity(), 20);
    Tap(PageItemPoint(KEY_MODE_OPACITY, 0));  // back
    EXPECT_EQ(Pad()->GetAOpacity(), 80);
    EXPECT_EQ(Pad()->GetPadOpacity(), 150);

    Tap(PageItemPoint(KEY_MODE_MAIN, 1));
    buttons->setValue(200.0f);
    Tap(PageItemPoint(KEY_MODE_OPACITY, 2));  // save
    EXPECT_EQ(Slot(SAVE_SLOT_BUTTON_OPACITY), 200);
    Tap(PageItemPoint(KEY_MODE_MAIN, 1));
    Tap(PageItemPoint(KEY_MODE_OPACITY, 1));  // default
    EXPECT_EQ(Slot(SAVE_SLOT_BUTTON_OPACITY), 80);
    EXPECT_EQ(Slot(SAVE_SLOT_PAD_OPACITY), 150);
    EXPECT_EQ(buttons->value(), 80.0f);
    Pad()->SetAOpacity(300);
    EXPECT_EQ(Pad()->GetAOpacity(), 44);
}

TEST_F(LayoutEditTest, DraggedTowardTheMiddleEachControlMovesFreelyUpToItsLineAndStopsThere) {
    // On 640 x 960: the pad's circle (radius 122) stays left of x 319 and below y 480, the
    // buttons' (76.5) right of x 321; from the default places.
    const struct {
        int control;
        engine::Vec2 by;
        engine::Vec2 expected;
    } cases[] = {
        {CONTROL_SLOT_PAD, {36.5f, 0}, {196.5f, 136}}, {CONTROL_SLOT_PAD, {37.5f, 0}, {197, 136}},
        {CONTROL_SLOT_PAD, {200, 0}, {197, 136}},      {CONTROL_SLOT_PAD, {0, 221.5f}, {160, 357.5f}},
        {CONTROL_SLOT_PAD, {0, 222.5f}, {160, 358}},   {CONTROL_SLOT_A, {-20, 0}, {398, 91}},
        {CONTROL_SLOT_A, {-21, 0}, {397.5f, 91}},      {CONTROL_SLOT_B, {0, 226}, {542, 403}},
        {CONTROL_SLOT_B, {0, 227}, {542, 403.5f}},     {CONTROL_SLOT_B, {0, 300}, {542, 403.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + " by " + std::to_string(c.by.x) + ", " + std::to_string(c.by.y));
        OpenSizePage();
        const engine::Vec2 from = ControlAt(c.control);
        Down(from);
        Move(from + c.by);
        EXPECT_NEAR(Position(c.control).x, c.expected.x, 1e-3);
        EXPECT_NEAR(Position(c.control).y, c.expected.y, 1e-3);
        Up(from + c.by);
    }
}

}  // namespace
