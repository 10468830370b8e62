// The map node: layers as children, group and property lookups, and the generated test maps.
#include <gtest/gtest.h>

#include <string>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "map/TMXLayer.h"
#include "map/TMXObjectGroup.h"
#include "map/TMXTiledMap.h"
#include "map/TMXXMLParser.h"
#include "tests/map/MapFixture.h"

using namespace maptest;

namespace {

// Loads TMX maps into CTMXTiledMap nodes and checks what the node offers afterwards: layers as
// children, groups and properties by name, and tile properties by GID. The first tests write a
// small map with load and look at one rule each, including layers that are dropped and files that
// cannot be opened. The later ones read ready-made maps from the content tree by relative path and
// compare them with known counts and values. Reported errors are part of the expected result, so a
// new message during loading can fail a test here.
class TiledMapTest : public MapTest {
protected:
    CTMXTiledMap* load(const std::string& body) {
        return CTMXTiledMap::tiledMapWithTMXFile(write("t.tmx", mapXml(body)));
    }
};

TEST_F(TiledMapTest, VisibleLayersBecomeChildrenInOrder) {
    // The hidden layer comes first on purpose: if it used up an index, layer a would get tag 1
    // instead of 0.
    CTMXTiledMap* map = load(std::string(kTileset) + layerXml("hidden", 2, 1, {1, 1}, false, R"( visible="0")") +
                             layerXml("a", 2, 1, {1, 0}) + layerXml("b", 3, 4, filled(12, 2), true));
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->childrenCount(), 2u);
    EXPECT_EQ(map->layerNamed("hidden"), nullptr);
    CTMXLayer* a = map->layerNamed("a");
    CTMXLayer* b = map->layerNamed("b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->tag(), 0);
    EXPECT_EQ(a->zOrder(), 0);
    EXPECT_EQ(b->tag(), 1);
    EXPECT_EQ(b->zOrder(), 1);
    EXPECT_EQ(map->getChildByTag(1), b);
    // This is the size of layer b, 3 x 48 by 4 x 48, and not that of the whole 14 by 14 map.
    EXPECT_EQ(map->contentSize(), engine::Size(144, 192));
}

TEST_F(TiledMapTest, MapWithoutLayers) {
    CTMXTiledMap* map = load(R"(<properties><property name="p" value="v"/></properties>
        <objectgroup name="g"><object name="o"/></objectgroup><postiongroup name="p"/>)");
    ASSERT_NE(map, nullptr);
    // The size comes from the layers, so without one it stays zero although the map measures 14 x
    // 48 = 672 pixels each way.
    EXPECT_EQ(map->contentSize(), engine::Size(0, 0));
    EXPECT_EQ(map->childrenCount(), 0u);
    EXPECT_EQ(map->layerNamed("anything"), nullptr);
    EXPECT_EQ(map->getObjectGroups()->count(), 1u);
    EXPECT_EQ(map->getPostionGroups()->count(), 1u);
    EXPECT_EQ(map->propertyNamed("p")->text(), "v");
    EXPECT_EQ(map->propertyNamed("q"), nullptr);
    EXPECT_EQ(map->getMapSize(), engine::Size(14, 14));
    EXPECT_EQ(map->getTileSize(), engine::Size(48, 48));
    EXPECT_EQ(map->getMapOrientation(), TMX_ORIENTATION_ORTHOGONAL);
}

TEST_F(TiledMapTest, GroupLookups) {
    CTMXTiledMap* map = load(R"(<objectgroup name="same"><object name="first"/></objectgroup>
        <objectgroup name="same"><object name="second"/></objectgroup>
        <postiongroup name="enemies"><postion name="e"/></postiongroup>)");
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->objectGroupNamed("same"), nullptr);
    // Where two groups share a name, the one that stands first in the file is returned.
    EXPECT_NE(map->objectGroupNamed("same")->objectNamed("first"), nullptr);
    EXPECT_EQ(map->groupNamed("same"), map->objectGroupNamed("same"));
    EXPECT_EQ(map->objectGroupNamed("Same"), nullptr);
    EXPECT_NE(map->postionGroupNamed("enemies"), nullptr);
    // groupNamed looks among object groups and does not find postion groups, which have their own
    // lookup.
    EXPECT_EQ(map->groupNamed("enemies"), nullptr);
    EXPECT_EQ(map->postionGroupNamed("same"), nullptr);
}

TEST_F(TiledMapTest, FileNameIsTheFullPath) {
    CTMXTiledMap* map = load("");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getTMXFileName(), m_dir.path() + "/maps/t.tmx");
}

TEST_F(TiledMapTest, NoFileGivesNull) {
    EXPECT_EQ(CTMXTiledMap::tiledMapWithTMXFile(""), nullptr);
    // The empty name trips an assertion that is recorded instead of ending the program. It is read
    // before the next call, which might record something else.
    EXPECT_EQ(engine::lastAssertion(), "TMXTiledMap: tmx file should not bi nil");
    EXPECT_EQ(CTMXTiledMap::tiledMapWithTMXFile("maps/missing.tmx"), nullptr);
}

TEST_F(TiledMapTest, LayerTakesTheLastTilesetItsGidsReach) {
    // Layer mixed holds GID 10, which reaches the second tileset, and so takes that one for the
    // whole layer. Layer first_only stops at 3 and stays with the first. The second tileset's
    // first GID therefore lies above 3 and is at most 10.
    CTMXTiledMap* map = load(std::string(kTileset) + R"(<tileset source="tiles_b.tsx"/>)" +
                             layerXml("mixed", 3, 1, {1, 10, 0}) + layerXml("first_only", 2, 1, {2, 3}));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->layerNamed("mixed"), nullptr);
    EXPECT_EQ(map->layerNamed("mixed")->getTileSet()->getName(), "tiles_b");
    // GID 1 is below that tileset: reported, and read as empty.
    EXPECT_EQ(map->layerNamed("mixed")->getTiles(), (std::vector<uint32_t>{0, 10, 0}));
    ASSERT_NE(map->layerNamed("first_only"), nullptr);
    EXPECT_EQ(map->layerNamed("first_only")->getTileSet()->getName(), "tiles");
    // The check for null turns missing properties into an empty text, so the test fails with a
    // message instead of crashing.
    EXPECT_EQ(map->propertiesForGID(10) ? engine::stringForKey(map->propertiesForGID(10), "kind")->text() : "",
              "external");
    // A GID without properties gives null, not an empty dictionary, so callers have to check
    // before looking up a key.
    EXPECT_EQ(map->propertiesForGID(3), nullptr);
}

TEST_F(TiledMapTest, LayersThatCannotBeBuiltAreDroppedWithoutAnIndex) {
    // Three layers fail for different reasons: one has no tiles at all, one uses a tileset without
    // an image, and one uses a tileset whose image file is absent. The good layer comes last, to
    // show that it is still built after them.
    CTMXTiledMap* map =
        load(std::string(kTileset) + R"(<tileset firstgid="20" name="nopicture" tilewidth="48" tileheight="48"/>)" +
             R"(<tileset firstgid="30" name="gone" tilewidth="48" tileheight="48">)" +
             R"(<image source="gone.png"/></tileset>)" + layerXml("empty", 2, 1, {0, 0}) +
             layerXml("nopicture", 1, 1, {20}) + layerXml("gone", 1, 1, {30}) + layerXml("kept", 1, 1, {1}));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->childrenCount(), 1u);
    ASSERT_NE(map->layerNamed("kept"), nullptr);
    // An index is used up only by a layer that was built, so kept gets 0 although three layers
    // stand before it.
    EXPECT_EQ(map->layerNamed("kept")->tag(), 0);
    EXPECT_EQ(map->layerNamed("empty"), nullptr);
    // Three dropped layers, three errors: a layer does not vanish silently.
    EXPECT_EQ(engine::errorCount(), 3);
}

// The generated maps under map_tests/ of the content tree.
class GeneratedMapsTest : public testsupport::EngineTest {};

TEST_F(GeneratedMapsTest, EveryTestMapLoads) {
    struct Case {
        const char* file;
        size_t layers, objectGroups, postionGroups;
        const char* kind;     // the map property "kind"
        const char* tileset;  // of the layer "ground", or null when it has none
    };
    // The plain map expects 0 layers because its layer data is refused, yet the map itself still
    // loads with its group and properties.
    const Case cases[] = {
        {"map_tests/plain.tmx", 0, 1, 0, "plain", nullptr},
        {"map_tests/base64.tmx", 1, 2, 2, "base64", "tiles"},
        {"map_tests/gzip.tmx", 1, 1, 1, "gzip", "tiles"},
        {"map_tests/external.tmx", 1, 1, 0, "external", "tiles_b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CTMXTiledMap* map = CTMXTiledMap::tiledMapWithTMXFile(c.file);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->childrenCount(), c.layers);
        EXPECT_EQ(map->getObjectGroups()->count(), c.objectGroups);
        EXPECT_EQ(map->getPostionGroups()->count(), c.postionGroups);
        EXPECT_EQ(map->propertyNamed("kind")->text(), c.kind);
        CTMXLayer* ground = map->layerNamed("ground");
        // Layer and expected tileset must be present or absent together; the checks below are
        // skipped for the map without a layer.
        EXPECT_EQ(ground != nullptr, c.tileset != nullptr);
        if (ground) {
            EXPECT_EQ(ground->getTileSet()->getName(), c.tileset);
            // One GID for each cell of the map: 14 x 14 = 196.
            EXPECT_EQ(ground->getTiles().size(), 196u);
            EXPECT_GT(ground->textureAtlas()->totalQuads(), 0u);
            EXPECT_EQ(map->contentSize(), engine::Size(672, 672));
        }
    }
    // Only the plain XML layer is refused.
    EXPECT_EQ(engine::errorCount(), 1) << engine::lastError();
    // The plain map is loaded first, so finding it in the last error also shows that the three
    // maps after it reported nothing.
    EXPECT_NE(engine::lastError().find("map_tests/plain.tmx"), std::string::npos);
}

TEST_F(GeneratedMapsTest, StageMapHasItsShapesAndSpawns) {
    CTMXTiledMap* map = CTMXTiledMap::tiledMapWithTMXFile("map_tests/gzip.tmx");
    ASSERT_NE(map, nullptr);
    CTMXObjectGroup* shapes = map->objectGroupNamed("collision");
    ASSERT_NE(shapes, nullptr);
    engine::Dictionary* floor = shapes->objectNamed("floor");
    ASSERT_NE(floor, nullptr);
    // Records keep their values as text, and y is already flipped, so 0 means that the floor rests
    // on the bottom of the map.
    EXPECT_EQ(engine::stringForKey(floor, "y")->text(), "0");
    EXPECT_EQ(engine::stringForKey(floor, "width")->text(), "672");
    engine::Dictionary* slope = shapes->objectNamed("slope_up");
    ASSERT_NE(slope, nullptr);
    EXPECT_EQ(engine::stringForKey(slope, "rectType")->text(), "2");
    // Point heights are flipped as well: 672 stands for a ptY1 of 0 in the file, as 672 - 0 = 672.
    EXPECT_EQ(engine::stringForKey(slope, "ptY1")->text(), "672");
    CTMXPostionGroup* enemies = map->postionGroupNamed("enemies");
    ASSERT_NE(enemies, nullptr);
    EXPECT_EQ(enemies->getObjects()->count(), 3u);
    EXPECT_EQ(engine::stringForKey(enemies->objectNamed("enemy2"), "monsterType")->text(), "2");
    CTMXLayer* ground = map->layerNamed("ground");
    ASSERT_NE(ground, nullptr);
    // Rows count from 0 to 13, so this cell is in the last row.
    EXPECT_EQ(ground->tileGIDAt({0, 13}), 2u);
    EXPECT_EQ(ground->tileGIDAt({5, 9}), 3u);
}

}  // namespace
