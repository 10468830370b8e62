// The debug overlay: each shape's outline and blocking edges as recorded lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/GameManager.h"
#include "engine/Director.h"
#include "engine/Render.h"
#include "map/MapManager.h"
#include "tests/map/MapFixture.h"

using namespace maptest;

namespace {

// Compared exactly and with direction: the same edge drawn from the other end is a different line.
// Exact floats work because the coordinates are small whole numbers.
struct Line {
    engine::Vec2 from, to;
    float width;
    bool operator==(const Line& o) const { return from == o.from && to == o.to && width == o.width; }
};

// Lets a failed comparison print coordinates and widths instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << "(" << l.from.x << "," << l.from.y << ")-(" << l.to.x << "," << l.to.y << ") w" << l.width;
}

class MapDebugDrawTest : public PlayFieldMapTest {
protected:
    // The lines the overlay draws for a map with these objects, offset by (10, 20).
    std::vector<Line> Draw(const std::string& objects) {
        CMapManager* maps = CMapManager::GetSingleton();
        maps->RemoveAllMap();
        maps->AddMap(write("d.tmx", mapXml("<objectgroup name=\"g\">" + objects + "</objectgroup>")).c_str(), 0);
        engine::RenderContext& ctx = engine::Director::shared().renderContext();
        // Starts an empty command list, so the lines collected below come from this DebugDraw call
        // and not from an earlier one.
        ctx.begin();
        maps->DebugDraw(engine::Vec2(10, 20));
        std::vector<Line> lines;
        for (const engine::DrawCommand& cmd : ctx.commands())
            if (cmd.kind == engine::DrawKind::Line) lines.push_back({cmd.from, cmd.to, cmd.lineWidth});
        return lines;
    }
};

// A 48 x 48 object whose bottom-left corner is (96, 48): drawn at (106, 68) to (154, 116).
const char* const kAt = R"(x="96" y="576" width="48" height="48" )";
// The object's lower edge is at file y 576 + 48 = 624, which is 672 - 624 = 48 in game units. The
// draw offset of (10, 20) then moves the corner (96, 48) to (106, 68).
const engine::Vec2 kBL(106, 68), kBR(154, 68), kTR(154, 116), kTL(106, 116);

// Runs bottom, right, top, left, each line starting where the last one ended. The tests compare
// whole lists, so both this order and the directions are fixed.
std::vector<Line> Outline() { return {{kBL, kBR, 2}, {kBR, kTR, 2}, {kTR, kTL, 2}, {kTL, kBL, 2}}; }

TEST_F(MapDebugDrawTest, AFloorShowsItsTopEdgeWideThenItsOutline) {
    std::vector<Line> expected{{kTR, kTL, 10}};
    for (const Line& l : Outline()) expected.push_back(l);
    EXPECT_EQ(Draw(std::string("<object ") + kAt + R"(top="1" left="0" right="0"/>)"), expected);
}

// The wide lines follow the same order as the outline and all come before it.
TEST_F(MapDebugDrawTest, AWallShowsEveryFlaggedEdgeInTurn) {
    std::vector<Line> expected{{kBL, kBR, 10}, {kBR, kTR, 10}, {kTR, kTL, 10}, {kTL, kBL, 10}};
    for (const Line& l : Outline()) expected.push_back(l);
    EXPECT_EQ(Draw(std::string("<object ") + kAt + R"(top="1" bottom="1" left="1" right="1"/>)"), expected);
}

TEST_F(MapDebugDrawTest, UnflaggedEdgesShowOnlyInTheOutline) {
    // Left alone makes it a wall; only that edge is wide.
    std::vector<Line> expected{{kTL, kBL, 10}};
    for (const Line& l : Outline()) expected.push_back(l);
    EXPECT_EQ(Draw(std::string("<object ") + kAt + R"(left="1"/>)"), expected);
}

// Slope points are relative to the object's top-left corner with y running down, so (0, 48) is the
// bottom-left corner and (0, 0) the top-left. The fourth point repeats the first, which makes the
// last side a line of no length; it is drawn all the same.
TEST_F(MapDebugDrawTest, ASlopeShowsItsFourSidesThroughItsPoints) {
    const auto lines =
        Draw(std::string("<object ") + kAt +
             R"(rectType="1" ptX0="0" ptY0="48" ptX1="0" ptY1="0" ptX2="48" ptY2="48" ptX3="0" ptY3="48"/>)");
    const std::vector<Line> expected{{kBL, kTL, 3}, {kTL, kBR, 3}, {kBR, kBL, 3}, {kBL, kBL, 3}};
    EXPECT_EQ(lines, expected);
}

// The floor gives one wide line and four outline lines, the slope four more, hence nine. The slope
// is written first in the file but comes last in the list.
TEST_F(MapDebugDrawTest, ShapesAreDrawnInListOrderAndNothingWithoutAMap) {
    const auto lines = Draw(std::string("<object ") + kAt + R"(rectType="2"/><object )" + kAt + R"(top="1"/>)");
    ASSERT_EQ(lines.size(), 9u);  // the floor first, then the slope
    EXPECT_EQ(lines[0].width, 10);
    EXPECT_EQ(lines[8].width, 3);
    // The next GetSingleton call creates a manager without maps, so DebugDraw has nothing to go
    // through.
    CMapManager::DestroySingleton();
    engine::RenderContext& ctx = engine::Director::shared().renderContext();
    ctx.begin();
    CMapManager::GetSingleton()->DebugDraw(engine::Vec2(0, 0));
    EXPECT_TRUE(ctx.commands().empty());
}

}  // namespace
