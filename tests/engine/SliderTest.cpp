#include <gtest/gtest.h>

#include <vector>

#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "tests/engine/WidgetTestSupport.h"

using namespace engine;

namespace {

// A 48x16 track and progress bar (the blue frame) with a 16x48 thumb (the green one)
// that stands out above and below the track. The slider is centred on (100, 100), so
// its track spans x 76..124 and y 92..108.
class Sliders : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist"));
        slider = Slider::create(Sprite::createWithSpriteFrameName("test_blue_0001.png"),
                                Sprite::createWithSpriteFrameName("test_blue_0001.png"),
                                Sprite::createWithSpriteFrameName("test_green_0001.png"));
        slider->setPosition(100, 100);
        slider->setValueChangedCallback([this](Slider* s) { reports.push_back(s->value()); });
        scene->addChild(slider);
    }
    Slider* slider = nullptr;
    std::vector<float> reports;
};

}  // namespace

TEST_F(Sliders, ValueIsClampedAndOnlyChangesAreReported) {
    struct Step {
        const char* what;
        enum { Value, Min, Max } op;
        float arg;
        float value, min, max;
        bool reported;
    };
    const Step steps[] = {
        {"range up to 255 keeps 0", Step::Max, 255, 0, 0, 255, false},
        {"inside the range", Step::Value, 127.9f, 127.9f, 0, 255, true},
        {"the same value again", Step::Value, 127.9f, 127.9f, 0, 255, false},
        {"above the maximum", Step::Value, 300, 255, 0, 255, true},
        {"still above it", Step::Value, 1000, 255, 0, 255, false},
        {"below the minimum", Step::Value, -5, 0, 0, 255, true},
        {"a minimum above the value pulls it up", Step::Min, 10, 10, 10, 255, true},
        {"a maximum below the minimum pulls it down", Step::Max, 5, 5, 5, 5, true},
        {"a minimum above the maximum raises it", Step::Min, 8, 8, 8, 8, true},
    };
    const unsigned refs = slider->refCount();
    for (const Step& s : steps) {
        reports.clear();
        switch (s.op) {
            case Step::Value: slider->setValue(s.arg); break;
            case Step::Min: slider->setMinimumValue(s.arg); break;
            case Step::Max: slider->setMaximumValue(s.arg); break;
        }
        EXPECT_FLOAT_EQ(slider->value(), s.value) << s.what;
        EXPECT_FLOAT_EQ(slider->minimumValue(), s.min) << s.what;
        EXPECT_FLOAT_EQ(slider->maximumValue(), s.max) << s.what;
        EXPECT_EQ(reports, s.reported ? std::vector<float>{s.value} : std::vector<float>{}) << s.what;
        EXPECT_EQ(slider->refCount(), refs) << s.what;  // the hold over the report is let go
    }
}

TEST_F(Sliders, ProgressFillsTheTrackUpToTheValueAndTheThumbSitsThere) {
    EXPECT_EQ(slider->contentSize(), Size(48, 16));
    slider->setMaximumValue(200);
    slider->setValue(50);  // a quarter
    const auto& cmds = draw();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].node, slider->trackSprite());
    EXPECT_EQ(cmds[0].quad.bl.pos, Vec2(76, 92));
    EXPECT_EQ(cmds[0].quad.tr.pos, Vec2(124, 108));
    EXPECT_EQ(cmds[1].node, slider->progressSprite());
    EXPECT_EQ(cmds[1].quad.bl.pos, Vec2(76, 92));
    EXPECT_EQ(cmds[1].quad.tr.pos, Vec2(88, 108));
    // The progress shows the left quarter of its picture, not the whole picture squeezed.
    EXPECT_FLOAT_EQ(cmds[1].quad.br.u - cmds[1].quad.bl.u, (cmds[0].quad.br.u - cmds[0].quad.bl.u) / 4);
    EXPECT_EQ(cmds[2].node, slider->thumbSprite());
    EXPECT_EQ(cmds[2].quad.bl.pos, Vec2(80, 76));
    EXPECT_EQ(cmds[2].quad.tr.pos, Vec2(96, 124));
    // A range of one value has nothing to fill: the thumb stands at the start.
    slider->setMinimumValue(200);
    const auto& one = draw();
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(one.back().node, slider->thumbSprite());
    EXPECT_EQ(one.back().quad.bl.pos, Vec2(68, 76));
}

TEST_F(Sliders, TouchOnTrackOrThumbDragsTheValue) {
    slider->setMaximumValue(255);
    td().touchBegan(1, {112, 100});  // three quarters along the track
    EXPECT_TRUE(slider->isTracking());
    EXPECT_FLOAT_EQ(slider->value(), 191.25f);
    td().touchMoved(1, {0, 300});  // far off to the left: held at the minimum
    EXPECT_FLOAT_EQ(slider->value(), 0);
    td().touchMoved(1, {600, 100});
    EXPECT_FLOAT_EQ(slider->value(), 255);
    td().touchEnded(1, {88, 100});
    EXPECT_FLOAT_EQ(slider->value(), 63.75f);
    EXPECT_FALSE(slider->isTracking());
    EXPECT_EQ(reports, (std::vector<float>{191.25f, 0, 255, 63.75f}));
    EXPECT_EQ(catcher->began, 0) << "the slider's touches are swallowed";

    slider->setValue(0);
    td().touchBegan(2, {78, 122});  // above the track, on the thumb that stands out at the left end
    EXPECT_TRUE(slider->isTracking());
    td().touchCancelled(2, {78, 122});
    EXPECT_FALSE(slider->isTracking());
    tap(110, 122);  // above the track, away from the thumb
    EXPECT_EQ(catcher->began, 1);
}

TEST_F(Sliders, HiddenOrDisabledSlidersTakeNoTouches) {
    Node* holder = Node::create();
    scene->addChild(holder);
    slider->removeFromParent();
    holder->addChild(slider);
    struct Case {
        const char* what;
        bool sliderVisible, holderVisible, enabled;
    };
    const Case cases[] = {
        {"hidden", false, true, true},
        {"inside a hidden parent", true, false, true},
        {"disabled", true, true, false},
    };
    for (const Case& c : cases) {
        slider->setVisible(c.sliderVisible);
        holder->setVisible(c.holderVisible);
        slider->setEnabled(c.enabled);
        const int before = catcher->began;
        tap(100, 100);
        EXPECT_EQ(catcher->began, before + 1) << c.what;
        EXPECT_FLOAT_EQ(slider->value(), 0) << c.what;
    }
    // Disabled in the middle of a drag: the rest of the drag is ignored.
    slider->setVisible(true);
    holder->setVisible(true);
    slider->setEnabled(true);
    td().touchBegan(1, {100, 100});
    slider->setEnabled(false);
    td().touchMoved(1, {124, 100});
    td().touchEnded(1, {124, 100});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_FALSE(slider->isTracking());

    // Touch handling switched off and on in the middle of a drag: a new drag works.
    slider->setEnabled(true);
    td().touchBegan(2, {100, 100});
    slider->setTouchEnabled(false);
    td().touchEnded(2, {100, 100});
    slider->setTouchEnabled(true);
    td().touchBegan(3, {88, 100});
    EXPECT_TRUE(slider->isTracking());
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(Sliders, SliderFromPictureFiles) {
    auto* s = Slider::create("engine/test_picture.png", "engine/test_picture.png", "engine/charmap_digits.png");
    ASSERT_TRUE(s->trackSprite() && s->progressSprite() && s->thumbSprite());
    EXPECT_EQ(s->contentSize(), Size(64, 32));
    EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));
}
