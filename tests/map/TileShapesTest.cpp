// Collision shapes from a map's objects: which objects become floors, walls and slopes,
// in what order, with which flags and points; and the spawn-record lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "map/MapManager.h"
#include "map/TMXObjectGroup.h"
#include "map/TMXTiledMap.h"
#include "tests/map/MapFixture.h"
#include "tests/map/StageFixture.h"

using namespace maptest;

namespace {

// Feeds small TMX maps to CMapManager and checks the collision shapes that come back. shapesOf
// turns an XML body into a map, lets AddTileObjectInfo fill a list and keeps the results in the
// fixture, where they pile up until clearShapes. The player-start test goes through AddMap
// instead, because there the level number decides the start point, and it counts the errors
// reported. The last test compares the manager's spawn lists with the groups of the current
// level's map node. Objects are written with y counted from the top, while the expected shapes
// have y counted from the bottom.
class TileShapesTest : public MapTest {
protected:
    // The manager goes before the base fixture is torn down, so the next test does not start with
    // maps or shapes left over from this one.
    void TearDown() override {
        CMapManager::DestroySingleton();
        MapTest::TearDown();
    }
    // The shapes of a map whose body is the given XML.
    const std::vector<sTileObjectInfo*>& shapesOf(const std::string& body, const std::string& attrs = kMapAttrs) {
        CTMXTiledMap* map = CTMXTiledMap::tiledMapWithTMXFile(write("s.tmx", mapXml(body, attrs)));
        // ASSERT_NE cannot be used in a function that returns a value, so a failed load is
        // recorded here and the code carries on.
        EXPECT_NE(map, nullptr);
        CMapManager::TileShapes added;
        CMapManager::GetSingleton()->AddTileObjectInfo(map, 0, added);
        // The raw pointer is taken before the move, because the moved-from owner no longer holds
        // it. The shape itself stays in place, so the pointer in m_shapes remains good.
        for (auto& shape : added) {
            m_shapes.push_back(shape.get());
            m_owned.push_back(std::move(shape));
        }
        // This refers to the member list, so it also holds the shapes of earlier calls in the same
        // test and changes with later ones.
        return m_shapes;
    }
    // Needed between cases that look at shapes by index or count. The two lists must be emptied
    // together, since m_shapes would otherwise point at destroyed shapes.
    void clearShapes() {
        m_shapes.clear();
        m_owned.clear();
    }
    // Borrowed pointers in the order the manager added the shapes; m_owned keeps them alive.
    std::vector<sTileObjectInfo*> m_shapes;
    CMapManager::TileShapes m_owned;
};

// The attributes are pasted in as they stand, so they must not repeat name, x, y, width or height:
// a doubled attribute is not well-formed XML.
std::string object(const std::string& name, const std::string& attrs) {
    return "<object name=\"" + name + "\" x=\"96\" y=\"576\" width=\"48\" height=\"48\" " + attrs + "/>";
}

TEST_F(TileShapesTest, EachObjectIsAFloorAWallASlopeOrNothing) {
    struct Case {
        const char* what;
        const char* attrs;
        int shapes;  // 0 or 1
        // The expected slope kind taken from rectType, or 0 for floors and walls.
        int type;
        bool top, bottom, left, right;
    };
    // The rows fix the rule: a nonzero rectType makes a slope whatever the flags are. Otherwise
    // left or right equal to 1 makes a wall, and top equal to 1 with both sides 0 makes a floor. A
    // missing flag counts as 0. With top 1 and left 2, the side is neither 1 nor 0, so no shape
    // results.
    const Case cases[] = {
        {"top only: a floor", R"(top="1" bottom="0" left="0" right="0")", 1, 0, true, false, false, false},
        {"top and bottom: a floor", R"(top="1" bottom="1" left="0" right="0")", 1, 0, true, true, false, false},
        {"top and right: a wall only", R"(top="1" bottom="0" left="0" right="1")", 1, 0, true, false, false, true},
        {"left without top: a wall", R"(top="0" bottom="0" left="1" right="0")", 1, 0, false, false, true, false},
        {"both sides: one wall", R"(top="0" left="1" right="1")", 1, 0, false, false, true, true},
        {"top 2 is compared with 1", R"(top="2" bottom="0" left="0" right="0")", 0, 0, false, false, false, false},
        {"side flag 2 is no wall", R"(top="0" left="2" right="0")", 0, 0, false, false, false, false},
        {"top 1 with left 2: neither", R"(top="1" left="2" right="0")", 0, 0, false, false, false, false},
        {"no flags at all", "", 0, 0, false, false, false, false},
        {"bottom alone", R"(top="0" bottom="1")", 0, 0, false, false, false, false},
        {"leading digits count", R"(top="1abc" left="0" right="0x")", 1, 0, true, false, false, false},
        {"slope kind 2 with no flags", R"(rectType="2" top="0" left="0" right="0")", 1, 2, false, false, false, false},
        {"slope keeps its flags", R"(rectType="1" top="1" left="1" right="1")", 1, 1, true, false, true, true},
        {"slope kind 7 is still a slope", R"(rectType="7")", 1, 7, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearShapes();
        const auto& shapes = shapesOf("<objectgroup name=\"g\">" + object("o", c.attrs) + "</objectgroup>");
        ASSERT_EQ(static_cast<int>(shapes.size()), c.shapes);
        // The list is empty in these cases, so shapes[0] below must not be reached.
        if (c.shapes == 0) continue;
        const sTileObjectInfo& s = *shapes[0];
        EXPECT_EQ(s.type, c.type);
        // The y value is flipped from the top to the bottom of the map: 672 - 576 - 48 = 48.
        EXPECT_EQ(s.rect, engine::Rect(96, 48, 48, 48));
        EXPECT_EQ(s.top, c.top);
        EXPECT_EQ(s.bottom, c.bottom);
        EXPECT_EQ(s.left, c.left);
        EXPECT_EQ(s.right, c.right);
        // Slopes have to be of the derived class that carries the points, while floors and walls
        // must not be.
        EXPECT_EQ(dynamic_cast<const sSlopeTileObjectInfo*>(&s) != nullptr, c.type != 0);
    }
}

TEST_F(TileShapesTest, GroupsGiveTheirFloorsThenWallsThenSlopesInTurn) {
    const auto& shapes = shapesOf(
        R"(<objectgroup name="A">
             <object name="a-slope" x="0" y="0" width="48" height="48" rectType="1"/>
             <object name="a-wall" x="48" y="0" width="48" height="48" top="0" left="1"/>
             <object name="a-floor" x="96" y="0" width="48" height="48" top="1" left="0" right="0"/>
             <object name="a-none" x="144" y="0" width="48" height="48"/>
             <object name="a-floor2" x="192" y="0" width="48" height="48" top="1"/>
           </objectgroup>
           <postiongroup name="not shapes"><postion x="0" y="0"/></postiongroup>
           <objectgroup name="B">
             <object name="b-wall" x="240" y="0" width="48" height="48" right="1"/>
             <object name="b-slope" x="288" y="0" width="48" height="48" rectType="2"/>
             <object name="b-floor" x="336" y="0" width="48" height="48" top="1"/>
           </objectgroup>)");
    std::vector<float> xs;
    // Each object has its own x, so the x values alone show the order. 144 is missing because
    // a-none has no flags and gives no shape.
    for (const sTileObjectInfo* s : shapes) xs.push_back(s->rect.origin.x);
    // A: floor, floor2, wall, slope; B: floor, wall, slope.
    EXPECT_EQ(xs, (std::vector<float>{96, 192, 48, 0, 336, 240, 288}));
}

TEST_F(TileShapesTest, ValuesAreReadAsLeadingIntegers) {
    const auto& shapes = shapesOf(
        R"(<objectgroup name="g"><object x="12.9" y="576" width="48.5" height="47.9" top="1"/></objectgroup>)");
    ASSERT_EQ(shapes.size(), 1u);
    // y = 672 - 576 - 47 = 49 by the reader; width and height lose their fractions here.
    EXPECT_EQ(shapes[0]->rect, engine::Rect(12, 49, 48, 47));
}

TEST_F(TileShapesTest, SlopePointsAreRelativeToTheirObject) {
    // The reader stores ptY as the map height minus the value in the file, and the shape then adds
    // its own place. For point 1, ptY1 0 is stored as 672, and 672 - 672 + 48 + 48 = 96; x is 96 +
    // 48 = 144.
    const auto& shapes = shapesOf(
        R"(<objectgroup name="g"><object x="96" y="576" width="48" height="48" rectType="2"
             ptX0="0" ptY0="48" ptX1="48" ptY1="0" ptX2="48" ptY2="48" ptX3="0" ptY3="48"/></objectgroup>)");
    ASSERT_EQ(shapes.size(), 1u);
    const auto* slope = dynamic_cast<const sSlopeTileObjectInfo*>(shapes[0]);
    ASSERT_NE(slope, nullptr);
    EXPECT_EQ(slope->rect, engine::Rect(96, 48, 48, 48));
    EXPECT_EQ(slope->pt[0], engine::Vec2(96, 48));
    EXPECT_EQ(slope->pt[1], engine::Vec2(144, 96));
    EXPECT_EQ(slope->pt[2], engine::Vec2(144, 48));
    EXPECT_EQ(slope->pt[3], engine::Vec2(96, 48));
}

// With square tiles the two products would be equal and the test could not tell them apart, hence
// tiles that are twice as wide as high.
TEST_F(TileShapesTest, SlopePointsUseTheTileWidthForTheMapHeight) {
    // 10 rows of 64 x 32 tiles: the reader flips with 320 pixels, the shapes take 640 off.
    const auto& shapes = shapesOf(
        R"(<objectgroup name="g"><object x="0" y="0" width="64" height="32" rectType="1" ptX0="5" ptY0="10"/>
           </objectgroup>)",
        R"(version="1.0" orientation="orthogonal" width="10" height="10" tilewidth="64" tileheight="32")");
    ASSERT_EQ(shapes.size(), 1u);
    const auto* slope = dynamic_cast<const sSlopeTileObjectInfo*>(shapes[0]);
    ASSERT_NE(slope, nullptr);
    // ptY0 is stored 320 - 10 = 310; y = 320 - 0 - 32 = 288; 310 - 640 + 288 + 32 = -10.
    EXPECT_EQ(slope->pt[0], engine::Vec2(5, -10));
}

TEST_F(TileShapesTest, MapsWithoutObjectsGiveNoShapes) {
    // Both calls add to the same list, so the second check would also fail on a shape left by the
    // first.
    EXPECT_TRUE(shapesOf("").empty());
    EXPECT_TRUE(shapesOf(R"(<objectgroup name="empty"/><objectgroup name="also"></objectgroup>)").empty());
}

// A map with nothing to stand on (no objects, or walls only) is told in one line naming it.
TEST_F(TileShapesTest, AMapWithoutFloorsIsTold) {
    const struct {
        const char* what;
        std::string body;
        int lines;
    } cases[] = {
        {"no objects", "", 1},
        {"walls only", "<objectgroup name=\"g\">" + object("w", R"(top="0" left="1" right="0")") + "</objectgroup>", 1},
        {"a floor", "<objectgroup name=\"g\">" + object("f", R"(top="1" left="0" right="0")") + "</objectgroup>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count runs on across cases, so it is set back before each map is read.
        engine::resetErrorCount();
        // The shapes are not cleared between these cases because just the error count and text are
        // checked.
        shapesOf(c.body);
        EXPECT_EQ(engine::errorCount(), c.lines);
        if (c.lines > 0) {
            EXPECT_NE(engine::lastError().find("s.tmx': no floors"), std::string::npos) << engine::lastError();
        }
    }
}

// The player enters each level at a fixed point (240, 48 on most); a level's map with
// floors but none under that point is told in one line naming the map and the point.
class PlayerStartTest : public PlayFieldMapTest {};

TEST_F(PlayerStartTest, AMapWithNoFloorUnderThePlayerStartIsTold) {
    const struct {
        const char* what;
        int level;
        // top is the height of the floor's upper edge above the map's bottom. A top of 48 is
        // written as y = 672 - 48 = 624, which gives a rectangle from 672 - 624 - 48 = 0 up to 48.
        int x, top, width;  // the one floor; width 0: none
        const char* said;   // null: nothing wrong
    } cases[] = {
        {"the bottom floor", 0, 0, 48, 672, nullptr},
        {"a floor beside the start only", 0, 300, 48, 200, "no floor under the player start (240, 48)"},
        {"a floor above the start only", 0, 0, 144, 672, "no floor under the player start (240, 48)"},
        {"a floor lower down", 0, 200, 0, 100, nullptr},
        {"level 15 starts farther right", 15, 250, 48, 100, nullptr},
        {"there, level 1 has nothing under it", 1, 250, 48, 100, "no floor under the player start (240, 48)"},
        {"level 42 starts farther left", 42, 150, 48, 60, nullptr},
        {"no floors at all: that is said alone", 0, 0, 48, 0, "no floors"},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string body = "<objectgroup name=\"g\">";
        if (c.width > 0)
            body += "<object x=\"" + std::to_string(c.x) + "\" y=\"" + std::to_string(672 - c.top) + "\" width=\"" +
                    std::to_string(c.width) + R"(" height="48" top="1" bottom="0" left="0" right="0"/>)";
        body += "</objectgroup>";
        // A new name for each case keeps an error text left from an earlier map from matching the
        // search below.
        const std::string name = "start" + std::to_string(++serial) + ".tmx";
        // Removing the previous map first keeps its floor out of the size check below; the count
        // is reset afterwards so that it covers just this AddMap.
        CMapManager::GetSingleton()->RemoveAllMap();
        engine::resetErrorCount();
        CMapManager::GetSingleton()->AddMap(write(name, mapXml(body)).c_str(), c.level);
        // A floor away from the start is reported but still kept as a shape.
        EXPECT_EQ(CMapManager::GetSingleton()->GetTileObjectInfo().size(), c.width > 0 ? 1u : 0u);
        // Exactly one error is expected, so a map without floors must not also be told that the
        // start has none under it.
        EXPECT_EQ(engine::errorCount(), c.said ? 1 : 0) << engine::lastError();
        if (c.said) {
            EXPECT_NE(engine::lastError().find("maps/" + name + "': " + c.said), std::string::npos)
                << engine::lastError();
        }
    }
}

// The lists handed out from the current level's map node.
class SpawnRecordsTest : public stagetest::StageTest {};

TEST_F(SpawnRecordsTest, PositionsAndObjectsOfTheCurrentMapInGroupOrder) {
    EXPECT_EQ(maps()->GetTilePostions(), nullptr);  // no map yet
    EXPECT_EQ(maps()->GetTileObjects(), nullptr);
    // The lists are looked up by the current level, so it has to match the level whose map is
    // added next.
    game()->SetCurrentLevel(3);
    maps()->AddMap(3);
    engine::Array* positions = maps()->GetTilePostions();
    ASSERT_NE(positions, nullptr);
    auto* map = dynamic_cast<CTMXTiledMap*>(child(CMapManager::TAG_MAP_NODE + 3));
    ASSERT_NE(map, nullptr);
    size_t expected = 0;
    for (engine::Ref* group : *map->getPostionGroups())
        expected += static_cast<CTMXPostionGroup*>(group)->getObjects()->count();
    EXPECT_EQ(positions->count(), expected);
    // Guards against a map without records, where the comparison above would hold as 0 == 0.
    EXPECT_GE(positions->count(), 3u);
    auto* first = static_cast<CTMXPostionGroup*>(map->getPostionGroups()->objectAt(0));
    // Compares pointers: the list hands out the map's own records, not copies, beginning with the
    // first group.
    EXPECT_EQ(positions->objectAt(0), first->getObjects()->objectAt(0));

    engine::Array* objects = maps()->GetTileObjects();
    ASSERT_NE(objects, nullptr);
    size_t objectCount = 0;
    for (engine::Ref* group : *map->getObjectGroups())
        objectCount += static_cast<CTMXObjectGroup*>(group)->getObjects()->count();
    EXPECT_EQ(objects->count(), objectCount);

    // The node of level 3 is still there, but no map was added for level 4, so the answer is null
    // again.
    game()->SetCurrentLevel(4);  // another level's node is not consulted
    EXPECT_EQ(maps()->GetTilePostions(), nullptr);
}

}  // namespace
