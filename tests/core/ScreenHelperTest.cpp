/*
 * Checks the free helper functions that turn the screen, report the design size and scale, draw
 * outlines and make a sprite from a sheet. The orientation tests set a window first and then read
 * back the view, the projection and the Java calls. Drawing is checked through the commands
 * recorded in a frame, so the outlines have to come from a node's draw step.
 */
#include <gtest/gtest.h>

#include "data/SpriteFrameInfo.h"
#include "data/SpritePListInfo.h"
#include "engine/SpriteFrame.h"
#include "engine/View.h"
#include "tests/core/GameFixture.h"

namespace {

class ScreenHelperTest : public GameTest {
protected:
    // Sets the view and the projection together, since the helpers are checked against both.
    static void SetWindow(float w, float h) {
        engine::View::shared().setFrameSize(w, h);
        director().reshapeProjection(engine::Size(w, h));
    }
};

TEST_F(ScreenHelperTest, OrientationResizesSurfaceAndProjection) {
    // Orientation 0 wants the short side across and 1, 2 and 3 the long side, so 800x480 becomes
    // 480x800 for 0 and stays for 2. A square is left alone, and 719.6 is cut to 719, not rounded.
    // The number sent is the orientation plus one, also when the size already fits.
    struct Case {
        int orientation;
        float w, h;
        engine::Size frame;
        int sent;
    } const cases[] = {
        {0, 800, 480, {480, 800}, 1}, {0, 480, 800, {480, 800}, 1}, {2, 480, 800, {800, 480}, 3},
        {2, 800, 480, {800, 480}, 3}, {0, 600, 600, {600, 600}, 1}, {2, 600, 600, {600, 600}, 3},
        {1, 480, 800, {800, 480}, 2}, {3, 480, 800, {800, 480}, 4}, {0, 719.6f, 1280, {719, 1280}, 1},
    };
    for (const Case& c : cases) {
        SetWindow(c.w, c.h);
        // Drops what earlier cases recorded, so the comparison below demands exactly one call per
        // case.
        JavaCalls().clear();
        ApplyDeviceOrientation(c.orientation);
        EXPECT_EQ(engine::View::shared().frameSize(), c.frame) << c.orientation << " " << c.w << "x" << c.h;
        EXPECT_EQ(GetWinSize(), c.frame) << c.orientation << " " << c.w << "x" << c.h;
        EXPECT_EQ(JavaCalls(), std::vector<std::string>{"setScreenOrientation (I)V " + std::to_string(c.sent)});
    }
}

TEST_F(ScreenHelperTest, ViewQueriesFollowTheStoredOrientation) {
    // The design area is 640x960 upright and 960x640 for orientation 2, and an unknown one such as
    // 9 gives zeros. On 768x1024 the scales are 768 / 640 = 1.2 and 1024 / 960. On 480x800 the
    // height would allow 0.83, but y is held to the width's 0.75.
    struct Case {
        int orientation;
        float w, h;
        engine::Size view;
        engine::Vec2 scale;
    } const cases[] = {
        {0, 480, 800, {640, 960}, {0.75f, 0.75f}},
        {0, 640, 960, {640, 960}, {1, 1}},
        {0, 768, 1024, {640, 960}, {1.2f, 1024.0f / 960}},
        {2, 1280, 720, {960, 640}, {1280.0f / 960, 1.125f}},
        {9, 1280, 720, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        // Written directly, because ApplyDeviceOrientation would also resize the window.
        g_nScreenOrientation = c.orientation;
        SetWindow(c.w, c.h);
        EXPECT_EQ(GetOrientation(), c.orientation);
        EXPECT_EQ(GetViewSize(), c.view);
        EXPECT_FLOAT_EQ(GetViewScale().x, c.scale.x) << c.orientation << " " << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(GetViewScale().y, c.scale.y) << c.orientation << " " << c.w << "x" << c.h;
    }
    EXPECT_FALSE(ReturnFalse(1, 2));
}

// Draws the outlines from its draw step, where the primitives record into the frame.
class OutlineNode : public engine::Node {
public:
    void draw(engine::RenderContext&) override {
        DrawRectOutline(engine::Rect(10, 20, 30, 40), engine::Color3B(255, 127, 0), 3.0f);
        DrawCircleOutline(engine::Vec2(0, 0), 10.0f, 0, 2.0f, 90.0f, 4);
    }
};

TEST_F(ScreenHelperTest, OutlinesAreLinesOfTheGivenWidthAndColour) {
    auto* scene = engine::Scene::create();
    auto* outlines = new OutlineNode();
    scene->addChild(outlines);
    // The scene now holds its own reference; giving up the one from new leaves it the only owner.
    outlines->release();
    runScene(scene);
    std::vector<const engine::DrawCommand*> lines;
    for (const engine::DrawCommand& cmd : director().renderContext().commands()) {
        if (cmd.kind == engine::DrawKind::Line) lines.push_back(&cmd);
    }
    // Four sides of the rectangle come first, then four segments of the circle.
    ASSERT_EQ(lines.size(), 8u);
    // Position 10, 20 and size 30, 40 give x from 10 to 40 and y from 20 to 60. The modulo below
    // leads the last side back to the first corner.
    const engine::Vec2 corners[] = {{10, 20}, {40, 20}, {40, 60}, {10, 60}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i]->from, corners[i]);
        EXPECT_EQ(lines[i]->to, corners[(i + 1) % 4]);
        EXPECT_EQ(lines[i]->lineWidth, 3.0f);
        EXPECT_EQ(lines[i]->color, engine::Color4B(255, 127, 0, 255));
    }
    // The circle starts at its angle: 90 degrees is straight up.
    EXPECT_NEAR(lines[4]->from.x, 0.0f, 1e-4f);
    EXPECT_NEAR(lines[4]->from.y, 10.0f, 1e-4f);
    EXPECT_EQ(lines[4]->lineWidth, 2.0f);
    EXPECT_NEAR(lines[7]->to.y, 10.0f, 1e-4f);  // closed
}

TEST_F(ScreenHelperTest, SpriteOfTypeTakesTheTablesFirstFrame) {
    ASSERT_TRUE(engine::SpriteFrameCache::shared().addSpriteFramesWithFile("engine/test_sheet.plist"));
    auto* sheet = new SpritePListInfo();
    auto* table = new SpriteFrameInfo("db");
    // Added in the wrong order on purpose: only after sorting is 0001 the first frame.
    table->AddFrameName("test_red_0002.png");
    table->AddFrameName("test_red_0001.png");
    table->SetFrameArraySortting();
    // Filed under key 1, which is the table that type 0 falls back to below.
    sheet->GetSpriteFrameInfo()->setObject(table, 1);
    table->release();

    engine::Sprite* sprite = CreateSpriteOfType(*sheet, 0);  // the default table
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->displayFrame(), engine::SpriteFrameCache::shared().spriteFrameByName("test_red_0001.png"));
    EXPECT_EQ(CreateSpriteOfType(*sheet, 57), nullptr);  // a type the sheet lacks
    sheet->release();
}

}  // namespace
