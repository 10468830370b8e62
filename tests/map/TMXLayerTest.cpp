// The tile layer: quads in atlas order, cell positions, vertex z and the cell operations.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "map/TMXLayer.h"
#include "map/TMXTiledMap.h"
#include "map/TMXXMLParser.h"
#include "tests/map/MapFixture.h"

using namespace maptest;
using engine::Vec2;

namespace {

// Loads small generated TMX maps and checks how a layer keeps three views of its cells in step:
// the GID array, the sorted list of filled cell indices, and the atlas quads. Tests build a layer
// through layer(), change it with setTileGID, tileAt or removeTileAt, and then call
// expectConsistent to compare the views. A cell's index is x + y * width, and that number is both
// its entry in the list and the tag of its sprite. Rejected input is checked through the engine's
// last assertion text and the unchanged state.
class TMXLayerTest : public MapTest {
protected:
    // A map holding one layer "L" of w x h cells, and its layer.
    CTMXLayer* layer(int w, int h, const std::vector<uint32_t>& gids, const std::string& props = "",
                     const std::string& orientation = "orthogonal") {
        // The map is always 14 x 14 cells of 48 x 48, whatever w and h are, so a 3 x 2 layer sits
        // in a larger map. Expected positions follow the layer's own height.
        std::string attrs = "version=\"1.0\" orientation=\"" + orientation +
                            "\" width=\"14\" height=\"14\" tilewidth=\"48\" tileheight=\"48\"";
        std::string layerText = layerXml("L", w, h, gids);
        // The properties go right after the first '>' of the layer text, so they land inside the
        // element which that bracket opens.
        if (!props.empty()) layerText.insert(layerText.find('>') + 1, "<properties>" + props + "</properties>");
        m_map = CTMXTiledMap::tiledMapWithTMXFile(write("l.tmx", mapXml(std::string(kTileset) + layerText, attrs)));
        // Null when the map fails to load, which is why callers assert on the result before using
        // it.
        return m_map ? m_map->layerNamed("L") : nullptr;
    }

    // Checks the layer's invariant: one list entry per quad, ascending, every non-empty
    // cell listed, each quad at its cell's position, each tile sprite at its cell's index.
    static void expectConsistent(CTMXLayer* l) {
        const std::vector<int>& list = l->atlasIndexArray();
        const std::vector<uint32_t>& tiles = l->getTiles();
        // This has to be fatal: the loop below indexes quads() by list position and would read
        // past the quads if the list were longer.
        ASSERT_EQ(l->textureAtlas()->totalQuads(), list.size());
        for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1], list[i]);
        size_t filledCells = 0;
        for (uint32_t g : tiles) filledCells += g != 0;
        // Equal counts, together with strictly ascending entries and the non-zero check below,
        // prove that each filled cell is listed exactly once.
        EXPECT_EQ(filledCells, list.size());
        const int w = static_cast<int>(l->getLayerSize().width);
        for (size_t i = 0; i < list.size(); ++i) {
            // Turns an index back into a cell: with width 3, index 5 gives column 5 % 3 = 2 and
            // row 5 / 3 = 1.
            const Vec2 cell(static_cast<float>(list[i] % w), static_cast<float>(list[i] / w));
            EXPECT_NE(tiles[static_cast<size_t>(list[i])], 0u);
            EXPECT_EQ(l->textureAtlas()->quads()[i].bl.pos, l->positionAt(cell)) << "quad " << i;
        }
        for (engine::Node* child : l->children()) {
            // The unchecked cast relies on the layer refusing children from outside, so that its
            // children are the sprites made by tileAt.
            auto* tile = static_cast<engine::Sprite*>(child);
            ASSERT_LT(tile->atlasIndex(), list.size());
            EXPECT_EQ(list[tile->atlasIndex()], tile->tag());
        }
    }

    // Set by each layer() call, or directly by a test that needs a different tileset; the layer
    // pointers in use belong to this map.
    CTMXTiledMap* m_map = nullptr;
};

TEST_F(TMXLayerTest, QuadsFollowCellOrder) {
    CTMXLayer* l = layer(3, 2, {0, 5, 0, 7, 0, 6});
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->atlasIndexArray(), (std::vector<int>{1, 3, 5}));
    // Empty cells do not count towards the minimum, otherwise it would be 0 here.
    EXPECT_EQ(l->getMinGID(), 5u);
    EXPECT_EQ(l->getMaxGID(), 7u);
    expectConsistent(l);
    // Each quad shows its GID's tile of the picture (200 x 100, margin 1, spacing 2).
    const engine::Quad& q = l->textureAtlas()->quads()[1];  // cell 3, GID 7: column 2, row 1
    // GID 7 is the seventh tile, offset 6; with four 48-pixel tiles per row that is column 2, row
    // 1. Its left edge is 1 + 2 * (48 + 2) = 101 and its top is 1 + 1 * 50 = 51.
    EXPECT_FLOAT_EQ(q.tl.u, 101.f / 200);
    EXPECT_FLOAT_EQ(q.tl.v, 51.f / 100);
    EXPECT_TRUE(l->texture()->isAliased());
    EXPECT_EQ(l->getTileSet()->getImageSize(), engine::Size(200, 100));
    EXPECT_EQ(l->contentSize(), engine::Size(144, 96));
}

TEST_F(TMXLayerTest, CellPositionsByOrientation) {
    struct Case {
        const char* orientation;
        Vec2 cell, position;
    };
    // Row 0 is at the top while y grows upwards, so orthogonal row 0 sits at (14 - 0 - 1) * 48 =
    // 624. Isometric {3, 1} gives x = 24 * (14 + 3 - 1 - 1) = 360 and y = 24 * (28 - 3 - 1 - 2) =
    // 528. Hexagonal columns are 36 apart, and odd ones drop by half a tile: 624 - 24 = 600.
    const Case cases[] = {
        {"orthogonal", {2, 0}, {96, 624}}, {"orthogonal", {0, 13}, {0, 0}},  {"isometric", {0, 0}, {312, 624}},
        {"isometric", {3, 1}, {360, 528}}, {"hexagonal", {1, 0}, {36, 600}}, {"hexagonal", {2, 3}, {72, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.cell.x << "," << c.cell.y);
        CTMXLayer* l = layer(14, 14, filled(196, 1), "", c.orientation);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->positionAt(c.cell), c.position);
        EXPECT_EQ(l->getMapTileSize(), engine::Size(48, 48));
    }
}

TEST_F(TMXLayerTest, VertexZ) {
    struct Case {
        const char* orientation;
        const char* vertexz;
        Vec2 cell;
        int z;
    };
    // Automatic z rises towards the viewer and stays negative. Orthogonal uses -(14 - row), so row
    // 13 gives -1; isometric uses -(14 + 14 - (x + y)), so {1, 2} gives -25. A number in the
    // property applies to every cell, and without the property z is 0.
    const Case cases[] = {
        {"orthogonal", "automatic", {0, 0}, -14}, {"orthogonal", "automatic", {0, 13}, -1},
        {"orthogonal", "-5", {0, 0}, -5},         {"orthogonal", "-5", {7, 13}, -5},
        {"orthogonal", nullptr, {3, 3}, 0},       {"isometric", "automatic", {1, 2}, -25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << (c.vertexz ? c.vertexz : "none"));
        std::string props = c.vertexz ? std::string("<property name=\"cc_vertexz\" value=\"") + c.vertexz + "\"/>" : "";
        CTMXLayer* l = layer(14, 14, filled(196, 2), props, c.orientation);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->vertexZForPos(c.cell), c.z);
        // The sprite made for the cell has to carry the same z that the layer calculates.
        EXPECT_EQ(l->tileAt(c.cell)->vertexZ(), static_cast<float>(c.z));
    }
    // Automatic z has no hexagonal formula: the layer raises an assertion and falls back to 0.
    CTMXLayer* hex = layer(2, 2, filled(4, 1), "<property name=\"cc_vertexz\" value=\"automatic\"/>", "hexagonal");
    ASSERT_NE(hex, nullptr);
    EXPECT_EQ(hex->vertexZForPos({0, 0}), 0);
    EXPECT_EQ(engine::lastAssertion(), "TMX Hexa zOrder not supported");
}

TEST_F(TMXLayerTest, AtlasIndexForNewZ) {
    CTMXLayer* l = layer(3, 2, {0, 5, 0, 7, 0, 6});
    ASSERT_NE(l, nullptr);
    // With 1, 3 and 5 listed, the result is the number of entries not greater than z: 4 gives 2,
    // and a z already listed, such as 5, gives the slot after it, 3.
    const std::pair<int, unsigned> cases[] = {{0, 0}, {1, 1}, {2, 1}, {4, 2}, {5, 3}, {9, 3}};
    for (auto [z, index] : cases) EXPECT_EQ(l->atlasIndexForNewZ(z), index) << "z " << z;
    EXPECT_EQ(l->atlasIndexForExistantZ(5), 2u);
    EXPECT_EQ(engine::assertionCount(), 0);
    // Cell 4 is empty, so the exact lookup finds no entry and asserts, unlike the insertion lookup
    // above, which accepts any z.
    l->atlasIndexForExistantZ(4);
    EXPECT_EQ(engine::lastAssertion(), "TMX atlas index not found. Shall not happen");
}

TEST_F(TMXLayerTest, TileSpritesTakeOverTheirQuads) {
    CTMXLayer* l = layer(3, 2, {0, 5, 0, 7, 0, 6}, "<property name=\"cc_vertexz\" value=\"-3\"/>");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->tileAt({0, 0}), nullptr);
    engine::Sprite* t = l->tileAt({0, 1});
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(l->tileAt({0, 1}), t);  // made once
    // The tag is the cell index, 0 + 1 * 3 = 3, while the atlas index is the place of that 3 in
    // the list {1, 3, 5}, which is 1. The two differ as soon as an earlier cell is empty.
    EXPECT_EQ(t->tag(), 3);
    EXPECT_EQ(t->atlasIndex(), 1u);
    EXPECT_EQ(t->position(), Vec2(0, 0));
    EXPECT_EQ(t->anchorPoint(), Vec2(0, 0));
    EXPECT_EQ(t->vertexZ(), -3.f);
    EXPECT_EQ(t->textureRect(), l->getTileSet()->rectForGID(7));
    // Still three quads: the sprite uses the quad its cell already had instead of adding one.
    EXPECT_EQ(l->textureAtlas()->totalQuads(), 3u);
    expectConsistent(l);
}

TEST_F(TMXLayerTest, SetTileGID) {
    CTMXLayer* l = layer(3, 2, {0, 5, 0, 7, 0, 6});
    ASSERT_NE(l, nullptr);
    // Both sprites are made before any change, so the insertion below has existing atlas indices
    // to shift.
    engine::Sprite* seven = l->tileAt({0, 1});
    engine::Sprite* six = l->tileAt({2, 1});

    l->setTileGID(0, {0, 0});  // empty stays empty
    EXPECT_EQ(l->atlasIndexArray(), (std::vector<int>{1, 3, 5}));

    l->setTileGID(2, {2, 0});  // inserted before the first greater cell
    EXPECT_EQ(l->atlasIndexArray(), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(l->tileGIDAt({2, 0}), 2u);
    EXPECT_EQ(seven->atlasIndex(), 2u);
    EXPECT_EQ(six->atlasIndex(), 3u);
    expectConsistent(l);

    // A cell without a sprite gets its quad rewritten; one with a sprite changes the sprite.
    const engine::Quad before = l->textureAtlas()->quads()[0];
    // The quad was copied by value above because this call rewrites it in place. GID 5 starts at u
    // = 1 / 200 and GID 8 at 151 / 200, so the texture coordinates change while the position must
    // not.
    l->setTileGID(8, {1, 0});
    EXPECT_NE(l->textureAtlas()->quads()[0].tl.u, before.tl.u);
    EXPECT_EQ(l->textureAtlas()->quads()[0].bl.pos, before.bl.pos);
    l->setTileGID(1, {0, 1});
    EXPECT_EQ(seven->textureRect(), l->getTileSet()->rectForGID(1));
    EXPECT_EQ(l->tileGIDAt({0, 1}), 1u);
    expectConsistent(l);

    // A GID the tileset has no tile for changes nothing.
    engine::resetAssertionCount();
    // 9 is one past the last tile, and the second value is GID 1 with the top bit set. That bit is
    // not masked off, so the number as a whole is out of range.
    for (uint32_t bad : {9u, 0x80000001u}) {
        l->setTileGID(bad, {0, 0});
        EXPECT_EQ(engine::lastAssertion(), "TMXLayer: invalid gid");
        EXPECT_EQ(l->tileGIDAt({0, 0}), 0u);
    }
    EXPECT_EQ(l->atlasIndexArray().size(), 4u);
}

TEST_F(TMXLayerTest, RemovingTiles) {
    CTMXLayer* l = layer(3, 2, {0, 5, 0, 7, 0, 6});
    ASSERT_NE(l, nullptr);
    engine::Sprite* six = l->tileAt({2, 1});
    engine::Sprite* seven = l->tileAt({0, 1});

    l->removeTileAt({1, 0});  // no sprite: its quad goes, later sprites move down
    EXPECT_EQ(l->atlasIndexArray(), (std::vector<int>{3, 5}));
    EXPECT_EQ(seven->atlasIndex(), 0u);
    EXPECT_EQ(six->atlasIndex(), 1u);
    expectConsistent(l);

    // The extra reference keeps the sprite alive after the layer drops it, so its parent can still
    // be read.
    seven->retain();
    l->removeTileAt({0, 1});  // with a sprite: the sprite goes with its quad
    EXPECT_EQ(seven->parent(), nullptr);
    seven->release();
    EXPECT_EQ(l->atlasIndexArray(), (std::vector<int>{5}));
    EXPECT_EQ(six->atlasIndex(), 0u);
    expectConsistent(l);

    // Removing the sprite as a node must also clear its GID and its quad, or the list would keep
    // an entry for a cell with nothing to show.
    six->removeFromParent();  // through the layer's own removal
    EXPECT_EQ(l->tileGIDAt({2, 1}), 0u);
    EXPECT_TRUE(l->atlasIndexArray().empty());
    expectConsistent(l);

    l->removeTileAt({2, 1});  // already empty
    EXPECT_EQ(engine::assertionCount(), 0);
    auto* stranger = engine::Sprite::create();
    // A sprite that is not the layer's child has no cell to clear, so the removal is refused with
    // an assertion.
    l->removeChild(stranger, true);
    EXPECT_EQ(engine::lastAssertion(), "Tile does not belong to TMXLayer");
}

TEST_F(TMXLayerTest, AddingChildrenIsRefused) {
    CTMXLayer* l = layer(3, 2, {0, 5, 0, 7, 0, 6});
    ASSERT_NE(l, nullptr);
    // Sharing the layer's texture does not help: a child added from outside would have no cell
    // index or list entry behind it.
    l->addChild(engine::Sprite::createWithTexture(l->texture()), 0, 1);
    l->addChild(engine::Node::create());
    EXPECT_EQ(l->childrenCount(), 0u);
    EXPECT_EQ(engine::assertionCount(), 2);
    EXPECT_EQ(engine::lastAssertion(), "addChild: is not supported on CTMXLayer. Instead use setTileGID:at:/tileAt:");
}

TEST_F(TMXLayerTest, BadCellsAndReleasedMapReadAsEmpty) {
    CTMXLayer* l = layer(3, 2, {0, 5, 0, 7, 0, 6});
    ASSERT_NE(l, nullptr);
    // {2.9, 1.9} would truncate to the filled cell {2, 1}, so this shows that fractional positions
    // are rejected, not rounded down. NaN and infinity have to be caught before any conversion to
    // int, which C++ leaves undefined for them.
    const Vec2 outside[] = {{-1, 0}, {3, 0}, {0, 2}, {2.9f, 1.9f}, {NAN, 0}, {0, INFINITY}};
    for (const Vec2& p : outside) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        engine::resetAssertionCount();
        EXPECT_EQ(l->tileGIDAt(p), 0u);
        EXPECT_EQ(l->tileAt(p), nullptr);
        l->setTileGID(1, p);
        l->removeTileAt(p);
        EXPECT_EQ(engine::lastAssertion(), "TMXLayer: invalid position");
    }
    EXPECT_EQ(l->atlasIndexArray(), (std::vector<int>{1, 3, 5}));

    // From here on the layer has no GIDs to consult, so even {1, 0}, which held GID 5, reads as 0
    // and edits do nothing.
    l->releaseMap();
    EXPECT_EQ(l->tileGIDAt({1, 0}), 0u);
    EXPECT_EQ(engine::lastAssertion(), "TMXLayer: the tiles map has been released");
    EXPECT_EQ(l->tileAt({1, 0}), nullptr);
    l->setTileGID(1, {0, 0});
    l->removeTileAt({1, 0});
    EXPECT_EQ(l->textureAtlas()->totalQuads(), 3u);  // the quads stay
}

TEST_F(TMXLayerTest, GidsOutsideTheTilesetReadAsEmpty) {
    // The tileset has GIDs 1-8; 9 and a GID with a flip bit are not its tiles.
    CTMXLayer* l = layer(4, 1, {3, 9, 0x80000002u, 8});
    ASSERT_NE(l, nullptr);
    // Foreign GIDs are replaced by 0 during loading, so they get no quad and do not raise the
    // maximum GID.
    EXPECT_EQ(l->getTiles(), (std::vector<uint32_t>{3, 0, 0, 8}));
    EXPECT_EQ(l->atlasIndexArray(), (std::vector<int>{0, 3}));
    EXPECT_EQ(l->getMaxGID(), 8u);
    EXPECT_NE(engine::lastError().find("2 cells with GIDs outside tileset"), std::string::npos) << engine::lastError();
    expectConsistent(l);
}

TEST_F(TMXLayerTest, TilesetTooSmallForATileLeavesEveryCellEmpty) {
    m_map = CTMXTiledMap::tiledMapWithTMXFile(
        write("small.tmx", mapXml(R"(<tileset firstgid="1" name="big" tilewidth="500" tileheight="48">)"
                                  R"(<image source="tiles.png"/></tileset>)" +
                                  layerXml("L", 2, 1, {1, 2}))));
    ASSERT_NE(m_map, nullptr);
    CTMXLayer* l = m_map->layerNamed("L");
    ASSERT_NE(l, nullptr);
    // A 500-pixel tile does not fit in the 200-pixel picture, so the tileset has no tiles and both
    // GIDs count as outside it. The map and its layer still load.
    EXPECT_EQ(l->getTiles(), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(l->textureAtlas()->totalQuads(), 0u);
}

TEST_F(TMXLayerTest, DrawsNothing) {
    CTMXLayer* l = layer(3, 2, {0, 5, 0, 7, 0, 6});
    ASSERT_NE(l, nullptr);
    // Creating a sprite first means that neither the plain quads nor a tile sprite may add a
    // render command.
    l->tileAt({1, 0});
    auto* scene = engine::Scene::create();
    scene->addChild(m_map);
    runScene(scene);
    frames(1);
    EXPECT_TRUE(engine::Director::shared().renderContext().commands().empty());
}

}  // namespace
