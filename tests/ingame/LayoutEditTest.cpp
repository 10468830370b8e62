// Editing the controls through the control settings: pages, selection, drag bounds,
// push-aside, resizing, opacities, and the back, default and save steps.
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
        {CONTROL_SLOT_A, {600, 0}, {639, 91}},              // centre one point inside
        {CONTROL_SLOT_PAD, {0, 600}, {160, 480 - 122}},     // circle below half the height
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
    // Onto B: no push while moving; on release B would go past the right edge, so it goes
    // to A's left, where it would cross the middle line: it stops at the bound.
    const engine::Vec2 from = ControlAt(CONTROL_SLOT_A);
    Down(from);
    Move(from + engine::Vec2(52, 209));  // A to (470, 300), overlapping B's x range
    EXPECT_EQ(Position(CONTROL_SLOT_B), engine::Vec2(542, 177));
    Up(from + engine::Vec2(52, 209));
    EXPECT_NEAR(Position(CONTROL_SLOT_B).x, 320 + 1 + 76.5f, 1e-3);
    EXPECT_EQ(Position(CONTROL_SLOT_B).y, 177);
    // Each zone still lies inside the window's lower-right quarter.
    for (CBasicButtonInput* button : {Pad()->GetButtonA(), Pad()->GetButtonB()}) {
        const engine::Rect zone = button->GetInputRect();
        const engine::Vec2 left = button->convertToWorldSpace(zone.origin);
        EXPECT_GE(left.x, 319.99f);
        EXPECT_GE(zone.size.width, 0.0f);
    }
}

TEST_F(LayoutEditTest, APushedButtonGoesToTheSelectedOnesRightWhenThereIsRoom) {
    OpenSizePage();
    // The default layout already overlaps in x (A ends at 494.5, B begins at 465.5), however
    // far apart the two are in height.
    Drag(CONTROL_SLOT_A, engine::Vec2(-60, 0));  // stopped at 397.5, ending at 474
    EXPECT_NEAR(Position(CONTROL_SLOT_B).x, 474 + 76.5f, 1e-3);
    EXPECT_EQ(Position(CONTROL_SLOT_B).y, 177);
}

TEST_F(LayoutEditTest, EnlargingAButtonUntilItOverlapsPushesTheOtherAtOnce) {
    OpenSizePage();
    Drag(CONTROL_SLOT_A, engine::Vec2(600, 0));  // A to 639: B goes to its left, touching it
    ASSERT_NEAR(Position(CONTROL_SLOT_B).x, 639 - 76.5f - 76.5f, 1e-3);
    Tap(ControlAt(CONTROL_SLOT_B));  // select B; touching is no overlap
    EXPECT_EQ(Position(CONTROL_SLOT_A).x, 639);
    SizeSlider()->setValue(1.2f);
    EXPECT_FLOAT_EQ(Pad()->GetBtnScale(CONTROL_SLOT_B), 1.2f);
    // No room right of B, and left of it A would cross the middle line: it stops there.
    EXPECT_NEAR(Position(CONTROL_SLOT_A).x, 320 + 1 + 76.5f, 1e-3);
}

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
    EXPECT_EQ(LayoutSlots(), (std::vector<int>{418, 141, 126, static_cast<int>(b.x), static_cast<int>(b.y), 100, 190,
                                               176, 100}));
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

}  // namespace
