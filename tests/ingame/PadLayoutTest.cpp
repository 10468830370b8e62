// Where the touch controls go for each window and orientation, what is stored, and the
// touch zones that make the lower-right quarter work as the two buttons.
#include <climits>
#include <string>

#include "tests/ingame/InGameFixture.h"

namespace {

// Each row gives the expected picture positions in window points and the integers stored for them.
// A stored position is cut to a whole number while a stored scale is rounded to hundredths: in the
// 1080x1920 row 744.36 becomes 744 and 1.6875 becomes 169.
struct LayoutCase {
    const char* name;
    float width, height;
    bool landscape;
    engine::Vec2 a, b, pad;
    float scale;
    // Three integers per control, in the order of the control tags, so control c begins at index c
    // * 3.
    int slots[9];  // A x, y, scale*100; B ...; pad ...
};

// The 1080x1920 and 960x640 rows come from the same distances, multiplied by the scale and
// measured from the right edge for the buttons: A lies 198.9 from the right in landscape, and 1080
// - 198.9 * 1.6875 gives 744.36 in portrait. The other two rows are windows with a layout of their
// own.
const LayoutCase kLayouts[] = {
    {"Portrait640x960",
     640,
     960,
     false,
     {418, 91},
     {542, 177},
     {160, 136},
     1.0f,
     {418, 91, 100, 542, 177, 100, 160, 136, 100}},
    {"Portrait720x1280",
     720,
     1280,
     false,
     {499, 207},
     {625, 312},
     {176, 256},
     1.06f,
     {499, 207, 106, 625, 312, 106, 176, 256, 106}},
    {"Portrait1080x1920",
     1080,
     1920,
     false,
     {744.36f, 154.91f},
     {950.91f, 296.92f},
     {226.46f, 226.46f},
     1.6875f,
     {744, 154, 169, 950, 296, 169, 226, 226, 169}},
    {"Landscape960x640",
     960,
     640,
     true,
     {761.1f, 91.8f},
     {883.5f, 175.95f},
     {134.2f, 134.2f},
     1.0f,
     {761, 91, 100, 883, 175, 100, 134, 134, 100}},
};

class DefaultLayoutTest : public InGameTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DefaultLayoutTest, FirstStartPlacesTheDefaultsAndStoresThemInTheOrientationsSlots) {
    const LayoutCase& c = GetParam();
    SetSlot(SAVE_SLOT_LANDSCAPE, c.landscape ? 1 : 0);  // the game scene turns the window by it
    // The orientation and the window must both be set before the game is entered, because the
    // default layout is chosen from them during the start.
    SetWindow(c.width, c.height);
    EnterGame();
    const engine::Vec2 expected[] = {c.a, c.b, c.pad};
    // The control number serves as the child tag of the picture and as the index into the expected
    // positions.
    for (int control = 0; control < CPadInputLayer::kControlCount; ++control) {
        engine::Node* picture = Pad()->getChildByTag(control);
        EXPECT_NEAR(picture->position().x, expected[control].x, 0.01f) << control;
        EXPECT_NEAR(picture->position().y, expected[control].y, 0.01f) << control;
        EXPECT_NEAR(picture->scale(), c.scale, 1e-5) << control;
    }
    const int layout = c.landscape ? SAVE_SLOT_LAYOUT_LANDSCAPE : SAVE_SLOT_LAYOUT_PORTRAIT;
    const int other = c.landscape ? SAVE_SLOT_LAYOUT_PORTRAIT : SAVE_SLOT_LAYOUT_LANDSCAPE;
    // The start fills only the slots of the orientation in use; those of the other one stay 0, so
    // that orientation still gets its own defaults later.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Slot(layout + i), c.slots[i]) << i;
        EXPECT_EQ(Slot(other + i), 0) << i;
    }
    // Each opacity has two neighbouring slots, portrait first and landscape second.
    const int side = c.landscape ? 1 : 0;
    EXPECT_EQ(Slot(SAVE_SLOT_BUTTON_OPACITY + side), 80);
    EXPECT_EQ(Slot(SAVE_SLOT_PAD_OPACITY + side), 150);
    EXPECT_EQ(Pad()->GetAOpacity(), 80);
    EXPECT_EQ(Pad()->GetPadOpacity(), 150);

    // Saving what was loaded changes nothing, however often.
    for (int save = 0; save < 3; ++save) {
        Pad()->SaveCurControlInfo();
        Pad()->rotionView();
        // The comparison is made after each round, so a value that loses one unit per save and
        // reload is reported with the round in which it first drifts.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(Slot(layout + i), c.slots[i]) << save << " " << i;
    }
}

// The row's name becomes the end of the test name, which GoogleTest limits to letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Windows, DefaultLayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& row) { return std::string(row.param.name); });

TEST_F(InGameTest, StoredLayoutAndOpacitiesAreLoadedWithOutOfRangeOpacitiesClamped) {
    const int stored[] = {400, 100, 120, 560, 200, 90, 150, 150, 110};
    for (int i = 0; i < 9; ++i) SetSlot(SAVE_SLOT_LAYOUT_PORTRAIT + i, stored[i]);
    // One value lies above 255 and the other below 0, so both ends of the opacity range are
    // exercised. These are the portrait slots, matching the portrait layout stored above.
    SetSlot(SAVE_SLOT_BUTTON_OPACITY, 300);
    SetSlot(SAVE_SLOT_PAD_OPACITY, -4);
    EnterGame();
    EXPECT_EQ(Pad()->getChildByTag(CONTROL_SLOT_A)->position(), engine::Vec2(400, 100));
    // Scales are stored in hundredths, so 120 is read back as 1.2.
    EXPECT_FLOAT_EQ(Pad()->GetBtnScale(CONTROL_SLOT_A), 1.2f);
    EXPECT_FLOAT_EQ(Pad()->GetBtnScale(CONTROL_SLOT_PAD), 1.1f);
    EXPECT_EQ(Pad()->GetAOpacity(), 255);
    EXPECT_EQ(Pad()->GetPadOpacity(), 0);
    EXPECT_EQ(Slot(SAVE_SLOT_BUTTON_OPACITY), 300);  // nothing stored without a save
}

// A layout in the store may hold anything (a damaged or edited file): it is loaded only as
// far as the editor could have made it, each scale within its range and each position
// within the drag bounds (of the smallest scale); what was inside stays as stored.
TEST_F(InGameTest, ExtremeStoredLayoutsAreClampedIntoTheEditorsBoundsWhenLoaded) {
    const int kMax = INT_MAX, kMin = INT_MIN;
    const struct {
        const char* what;
        bool landscape;
        int slots[9];  // A x, y, scale*100; B ...; pad ...
    } cases[] = {
        {"portrait, all the largest", false, {kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax}},
        {"portrait, all the smallest", false, {kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin}},
        {"portrait, huge scales at the origin", false, {1, 0, 99999, 0, 0, 99999, 0, 0, 99999}},
        {"landscape, A far right", true, {kMax, 91, 100, 883, 175, 100, 134, 134, 100}},
        {"landscape, a negative pad scale", true, {761, 91, 100, 883, 175, 100, 134, 134, -99999}},
        {"landscape, all the smallest", true, {kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin, kMin}},
    };
    // Each case writes its slots and enters the game again on the same fixture; the window and the
    // orientation slot must agree, or the layout would be read from the other nine slots.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetSlot(SAVE_SLOT_LANDSCAPE, c.landscape ? 1 : 0);
        SetWindow(c.landscape ? 960 : 640, c.landscape ? 640 : 960);
        const int layout = c.landscape ? SAVE_SLOT_LAYOUT_LANDSCAPE : SAVE_SLOT_LAYOUT_PORTRAIT;
        for (int i = 0; i < 9; ++i) SetSlot(layout + i, c.slots[i]);
        EnterGame();
        const float w = c.landscape ? 960 : 640, h = c.landscape ? 640 : 960;
        for (int control = 0; control < CPadInputLayer::kControlCount; ++control) {
            SCOPED_TRACE(control);
            const engine::Node* picture = Pad()->getChildByTag(control);
            const float scale = picture->scale();
            EXPECT_GE(scale, Pad()->GetMinScale(control));
            EXPECT_LE(scale, Pad()->GetMaxScale(control));
            // The reach is the half size of the picture at its smallest scale. A position is
            // bounded by this and not by the current scale, so a picture enlarged later may extend
            // past the line. With a smallest button scale of 0.7 the reach is 76.5 * 0.7 = 53.55,
            // and in a 640 wide window a button's x must be at least 320 + 1 + 53.55 = 374.55.
            const float reach = (control == CONTROL_SLOT_PAD ? 122.0f : 76.5f) * Pad()->GetMinScale(control);
            const engine::Vec2 at = picture->position();
            // The pad belongs to the left half and the buttons to the right half. Towards the
            // middle the reach counts, but towards the outer edge only the centre must stay one
            // point inside, so a picture may hang over the window's edge.
            if (control == CONTROL_SLOT_PAD) {
                EXPECT_GE(at.x, 1.0f);
                EXPECT_LE(at.x + reach, w / 2 - 1.0f + 0.01f);
            } else {
                EXPECT_GE(at.x - reach, w / 2 + 1.0f - 0.01f);
                EXPECT_LE(at.x, w - 1.0f);
            }
            // The same rule applies vertically: the centre stays above the bottom edge, and the
            // reach stays below half the window's height.
            EXPECT_GE(at.y, 1.0f);
            EXPECT_LE(at.y + reach, h / 2 + 0.01f);
            const int* stored = c.slots + control * 3;
            if (stored[2] == 100) {
                EXPECT_FLOAT_EQ(scale, 1.0f);  // in range: as stored
            }
            // These three heights occur only in the landscape rows and lie within the bounds. They
            // must survive the clamping of a bad neighbour: A with x at INT_MAX is pulled back to
            // at most 959 while its y stays 91.
            if (stored[1] == 91 || stored[1] == 175 || stored[1] == 134) {
                EXPECT_EQ(at.y, stored[1]);
            }
        }
        frames(2);
    }
}

TEST_F(InGameTest, SizeRangeFollowsTheWindowsBaseScale) {
    SetWindow(1080, 1920);
    EnterGame();
    // The factors apply to the base scale of the window, here 1080 / 640 = 1.6875, so a button may
    // shrink to 1.18125 and grow to 2.53125.
    EXPECT_FLOAT_EQ(Pad()->GetMinScale(CONTROL_SLOT_A), 0.7f * 1.6875f);
    EXPECT_FLOAT_EQ(Pad()->GetMaxScale(CONTROL_SLOT_B), 1.5f * 1.6875f);
    EXPECT_FLOAT_EQ(Pad()->GetMaxScale(CONTROL_SLOT_PAD), 1.3f * 1.6875f);
}

TEST_F(InGameTest, TheLowerRightQuarterPressesTheButtonWhoseZoneItFallsIn) {
    EnterGame();
    CBasicButtonInput* a = Pad()->GetButtonA();
    CBasicButtonInput* b = Pad()->GetButtonB();
    // A's circle ends at 418 + 76.5, B's begins at 542 - 76.5: the zones split at 480.
    const struct {
        // The circles overlap between 465.5 and 494.5, and the middle of that overlap is 480. The
        // points lie just beside that split, near the outer limits of the quarter, and just
        // outside it: x = 319 is in the left half and y = 490 is above half of 960.
        engine::Vec2 point;
        bool a, b;
    } cases[] = {
        {{321, 5}, true, false}, {{479, 470}, true, false},  {{481, 470}, false, true},
        {{639, 1}, false, true}, {{319, 100}, false, false}, {{500, 490}, false, false},
    };
    for (const auto& c : cases) {
        Down(c.point);
        EXPECT_EQ(a->GetActive(), c.a) << c.point.x << "," << c.point.y;
        EXPECT_EQ(b->GetActive(), c.b) << c.point.x << "," << c.point.y;
        // The touch is lifted before the next case, so no button stays pressed from the point
        // before.
        Up(c.point);
    }
}

TEST_F(InGameTest, EachBuiltInWindowHasItsOwnPortraitLayout) {
    // The thirteen windows with a layout of their own: A, B and the pad, x, y and scale.
    const struct {
        float width, height;
        // Each triple is x, y and scale. The pad has a scale of its own, which can differ slightly
        // from that of the buttons, as 1.52 against 1.51 at 1536x2048.
        float a[3], b[3], pad[3];
    } rows[] = {
        {640, 960, {418, 91, 1}, {542, 177, 1}, {160, 136, 1}},
        {320, 480, {209, 45, 0.5f}, {271, 88, 0.5f}, {80, 68, 0.5f}},
        {768, 1024, {614, 64, 0.75f}, {708, 155, 0.75f}, {98, 108, 0.75f}},
        {1536, 2048, {1228, 128, 1.51f}, {1416, 310, 1.51f}, {196, 216, 1.52f}},
        {480, 800, {314, 78, 0.75f}, {407, 168, 0.75f}, {120, 122, 0.76f}},
        {480, 854, {314, 97, 0.75f}, {407, 167, 0.75f}, {120, 131, 0.76f}},
        {480, 640, {345, 32, 0.51f}, {411, 97, 0.51f}, {93, 66, 0.51f}},
        {240, 320, {182, 16, 0.25f}, {215, 48, 0.25f}, {46, 33, 0.25f}},
        {600, 1024, {393, 109, 0.9f}, {506, 216, 0.9f}, {148, 161, 0.9f}},
        {720, 1280, {499, 207, 1.06f}, {625, 312, 1.06f}, {176, 256, 1.06f}},
        {800, 1280, {537, 130, 1.06f}, {666, 256, 1.06f}, {200, 190, 1.06f}},
        {540, 960, {360, 106, 0.75f}, {451, 197, 0.75f}, {136, 153, 0.76f}},
        {320, 533, {208, 53, 0.51f}, {273, 115, 0.51f}, {79, 83, 0.51f}},
    };
    // The height matters as much as the width: 480x800 and 480x854 share A's x of 314 but place it
    // at y 78 and 97.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.width)) + "x" + std::to_string(static_cast<int>(row.height)));
        // The start of the row before has stored its layout. Without clearing it, 320x480 would
        // load the positions of 640x960 instead of its own.
        for (int slot = 0; slot < 9; ++slot) SetSlot(SAVE_SLOT_LAYOUT_PORTRAIT + slot, 0);
        SetSlot(SAVE_SLOT_LANDSCAPE, 0);
        SetWindow(row.width, row.height);
        EnterGame();
        const float* expected[] = {row.a, row.b, row.pad};
        for (int control = 0; control < CPadInputLayer::kControlCount; ++control) {
            engine::Node* picture = Pad()->getChildByTag(control);
            EXPECT_NEAR(picture->position().x, expected[control][0], 0.01f) << control;
            EXPECT_NEAR(picture->position().y, expected[control][1], 0.01f) << control;
            EXPECT_NEAR(picture->scale(), expected[control][2], 1e-5) << control;
        }
    }
}

}  // namespace
