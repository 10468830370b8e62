// Where the pause menu and the control settings put their pictures, on every window shape:
// all on the window and none over another; the menus' columns centred with their lower pairs
// mirrored; on the edit pages back, default and save evenly on one line at a fixed depth below
// the top of the design area, each caption on the line of its slider, and both pages alike.
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "tests/ingame/InGameFixture.h"

namespace {

const TestWindow kWindows[] = {
    {"Portrait640x960", 640, 960, false},   {"Portrait768x1024", 768, 1024, false},
    {"Portrait720x1280", 720, 1280, false}, {"Landscape960x640", 960, 640, true},
    {"Landscape1024x768", 1024, 768, true},
};

constexpr float kEps = 0.01f;

class ControlSettingsLayoutTest : public InGameTest, public ::testing::WithParamInterface<TestWindow> {
protected:
    void OpenPopUp(enPopUpLayerTag kind) {
        SetSlot(SAVE_SLOT_LANDSCAPE, GetParam().landscape ? 1 : 0);
        SetWindow(GetParam().width, GetParam().height);
        EnterGame();
        Scene()->AddPopUp(kind);
    }
    // A node's picture in window points.
    static engine::Rect Box(const engine::Node* node) {
        const engine::Size size = node->contentSize();
        const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2());
        const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    }
    static engine::Vec2 Centre(const engine::Node* node) {
        const engine::Rect r = Box(node);
        return engine::Vec2(r.midX(), r.midY());
    }
    static const engine::Node* Item(int page, int tag) { return KeyPopUp()->getChildByTag(page)->getChildByTag(tag); }
    static const engine::Node* Child(int tag) { return KeyPopUp()->getChildByTag(tag); }
    static void ExpectOnTheWindowAndApart(const std::vector<const engine::Node*>& nodes) {
        const engine::Size win = director().winSize();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            ASSERT_NE(nodes[i], nullptr) << i;
            const engine::Rect a = Box(nodes[i]);
            EXPECT_GT(a.size.width, 0) << i;
            EXPECT_GE(a.minX(), -kEps) << i;
            EXPECT_GE(a.minY(), -kEps) << i;
            EXPECT_LE(a.maxX(), win.width + kEps) << i;
            EXPECT_LE(a.maxY(), win.height + kEps) << i;
            for (std::size_t j = i + 1; j < nodes.size(); ++j) {
                const engine::Rect b = Box(nodes[j]);
                const bool over =
                    a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
                EXPECT_FALSE(over) << i << " over " << j;
            }
        }
    }
    // Back, default and save: left to right, evenly spaced, on one line.
    static void ExpectEvenRow(int page) {
        const engine::Vec2 back = Centre(Item(page, 0)), reset = Centre(Item(page, 1)), save = Centre(Item(page, 2));
        EXPECT_LT(back.x, reset.x);
        EXPECT_NEAR(reset.x - back.x, save.x - reset.x, kEps);
        EXPECT_NEAR(back.y, reset.y, kEps);
        EXPECT_NEAR(save.y, reset.y, kEps);
    }
    static void ExpectSameLine(const engine::Node* caption, const engine::Node* slider) {
        EXPECT_NEAR(Centre(caption).y, Centre(slider).y, kEps);
        EXPECT_LT(Centre(caption).x, Centre(slider).x);
    }
    static void ExpectSamePlace(const engine::Node* a, const engine::Node* b) {
        EXPECT_NEAR(Centre(a).x, Centre(b).x, kEps);
        EXPECT_NEAR(Centre(a).y, Centre(b).y, kEps);
    }
};

// The pause menu and the control settings' main page: a heading over one button over a
// pair, over a dimmed window.
TEST_P(ControlSettingsLayoutTest, PopUpMenusAreCentredColumnsWithTheirLowerPairMirroredOverADimmedWindow) {
    for (const enPopUpLayerTag kind : {POPUP_KEY, POPUP_MENU}) {
        SCOPED_TRACE(kind);
        OpenPopUp(kind);
        engine::Node* popUp = Scene()->GetPopUpLayer();
        ASSERT_NE(popUp, nullptr);
        const engine::Node* menu = nullptr;
        const engine::Node* heading = nullptr;
        const engine::Node* dimmer = nullptr;
        for (const engine::Node* child : popUp->children()) {
            if (kind == POPUP_MENU && dynamic_cast<const engine::Menu*>(child) != nullptr) menu = child;
            if (kind == POPUP_MENU && dynamic_cast<const engine::Sprite*>(child) != nullptr) heading = child;
            if (dynamic_cast<const engine::ColorLayer*>(child) != nullptr) dimmer = child;
        }
        if (kind == POPUP_KEY) {
            menu = Child(KEY_MODE_MAIN);
            heading = Child(CKeyPopUpLayer::kHeadingTag);
        }
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(heading, nullptr);
        ASSERT_NE(dimmer, nullptr);
        const engine::Node* one = menu->getChildByTag(0);
        const engine::Node* left = menu->getChildByTag(1);
        const engine::Node* right = menu->getChildByTag(2);
        ExpectOnTheWindowAndApart({heading, one, left, right});
        const engine::Size win = director().winSize();
        const engine::Rect dimmed = Box(dimmer);
        EXPECT_LE(dimmed.minX(), kEps);
        EXPECT_LE(dimmed.minY(), kEps);
        EXPECT_GE(dimmed.maxX(), win.width - kEps);
        EXPECT_GE(dimmed.maxY(), win.height - kEps);
        const float middle = win.width / 2;
        EXPECT_NEAR(Centre(heading).x, middle, kEps);
        EXPECT_NEAR(Centre(one).x, middle, kEps);
        EXPECT_LT(Centre(left).x, middle);
        EXPECT_NEAR(Centre(left).x + Centre(right).x, 2 * middle, kEps);
        EXPECT_NEAR(Centre(left).y, Centre(right).y, kEps);
        // Heading, button and pair evenly down the column.
        EXPECT_GT(Centre(heading).y, Centre(one).y);
        EXPECT_NEAR(Centre(heading).y - Centre(one).y, Centre(one).y - Centre(right).y, kEps);
        Scene()->RemovePopUp();
    }
}

TEST_P(ControlSettingsLayoutTest, EditPagesHangTheirRowsFromTheTopWithEachCaptionBesideItsSlider) {
    OpenPopUp(POPUP_KEY);
    ASSERT_NE(KeyPopUp(), nullptr);
    const engine::Node* sizeSlider = Child(CKeyPopUpLayer::kSizeSliderTag);
    const engine::Node* buttonSlider = Child(CKeyPopUpLayer::kButtonOpacitySliderTag);
    const engine::Node* padSlider = Child(CKeyPopUpLayer::kPadOpacitySliderTag);
    const engine::Node* sizeCaption = Item(KEY_MODE_SIZE, CKeyPopUpLayer::kSizeCaptionTag);
    const engine::Node* buttonCaption = Item(KEY_MODE_OPACITY, 100);
    const engine::Node* padCaption = Item(KEY_MODE_OPACITY, 101);
    ExpectOnTheWindowAndApart(
        {Item(KEY_MODE_SIZE, 0), Item(KEY_MODE_SIZE, 1), Item(KEY_MODE_SIZE, 2), sizeCaption, sizeSlider});
    ExpectOnTheWindowAndApart({Item(KEY_MODE_OPACITY, 0), Item(KEY_MODE_OPACITY, 1), Item(KEY_MODE_OPACITY, 2),
                               buttonCaption, padCaption, buttonSlider, padSlider});
    for (int page : {KEY_MODE_SIZE, KEY_MODE_OPACITY}) {
        SCOPED_TRACE(page);
        ExpectEvenRow(page);
        // The design area's top is the window's, or on a tall window the top of the area
        // centred in it; the row's centre lies 130 design points below it (90 in landscape).
        const engine::Size win = director().winSize();
        const engine::Vec2 scale = game()->GetGameViewScale();
        const float top = win.height / 2 + game()->GetGameViewSize().height / 2 * scale.y;
        EXPECT_NEAR(top - Centre(Item(page, 0)).y, (GetParam().landscape ? 90 : 130) * scale.x, kEps);
    }
    for (int tag : {0, 1, 2}) ExpectSamePlace(Item(KEY_MODE_SIZE, tag), Item(KEY_MODE_OPACITY, tag));
    ExpectSameLine(sizeCaption, sizeSlider);
    ExpectSameLine(buttonCaption, buttonSlider);
    ExpectSameLine(padCaption, padSlider);
    ExpectSamePlace(sizeCaption, buttonCaption);
    ExpectSamePlace(sizeSlider, buttonSlider);
    // The pad's line under the buttons', caption under caption and slider under slider.
    EXPECT_LT(Centre(padCaption).y, Centre(buttonCaption).y);
    EXPECT_NEAR(Centre(padCaption).x, Centre(buttonCaption).x, kEps);
    EXPECT_NEAR(Centre(padSlider).x, Centre(buttonSlider).x, kEps);
}

INSTANTIATE_TEST_SUITE_P(Windows, ControlSettingsLayoutTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<TestWindow>& row) { return std::string(row.param.name); });

}  // namespace
