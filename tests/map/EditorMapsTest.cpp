// Maps saved the way the map editor saves them (tiled_tests/ of the content tree): external
// tilesets in a sibling folder, zlib, gzip and plain base64 layers. Each file is also decoded
// here on its own (text search, base64, zlib called directly), and the map node must show
// the same tiles with the pictures the tileset files describe.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "map/TMXLayer.h"
#include "map/TMXObjectGroup.h"
#include "map/TMXTiledMap.h"
#include "map/TMXXMLParser.h"
#include "tests/support/EngineFixture.h"

namespace {

// Reads the bytes unchanged. A file that can't be opened gives an empty string, which shows up
// later as a wrong number of layers or a missing tileset element.
std::string readContent(const std::string& relative) {
    std::ifstream in(testsupport::contentDir() + "/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The blank required before the name keeps "width" from matching inside "tilewidth", so the text
// passed in must have a blank before its first attribute too. An absent attribute and an empty one
// both give an empty string.
std::string attribute(const std::string& element, const std::string& name) {
    std::smatch m;
    const std::regex re("\\s" + name + "=\"([^\"]*)\"");
    return std::regex_search(element, m, re) ? m[1].str() : "";
}

// An absent attribute counts as 0, which suits margin and spacing, as editors leave them out when
// they are 0. Text that doesn't begin with a number makes std::stoi throw.
int number(const std::string& element, const std::string& name) {
    const std::string text = attribute(element, name);
    return text.empty() ? 0 : std::stoi(text);
}

std::string fromBase64(const std::string& text) {
    static const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // The newest bits are at the low end, and held counts those not yet written. Older bits are
    // shifted out at the top, which is harmless for an unsigned value. For "TW" the values 19 and
    // 22 make 1238 with 12 bits held; 1238 >> 4 is 77, the letter M, and 4 bits remain.
    unsigned bits = 0;
    int held = 0;
    for (char c : text) {
        const size_t v = kAlphabet.find(c);
        if (v == std::string::npos) continue;  // blanks, line breaks, padding
        bits = bits << 6 | static_cast<unsigned>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out += static_cast<char>((bits >> held) & 0xff);
        }
    }
    // Bits left over at the end are only the filling of the last group and are dropped.
    return out;
}

// zlib's own inflater; windowBits 15 + 16 takes gzip, 15 zlib.
std::string inflated(const std::string& packed, int windowBits) {
    // Zeroing the stream leaves its allocator pointers null, which makes zlib use its default
    // ones.
    z_stream zs{};
    EXPECT_EQ(inflateInit2(&zs, windowBits), Z_OK);
    // The whole output has to fit at once, since inflate is called a single time with Z_FINISH.
    // One mebibyte holds 262144 tiles of four bytes; a larger layer would not reach Z_STREAM_END.
    std::string out(1 << 20, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    zs.avail_in = static_cast<uInt>(packed.size());
    zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
    // The buffer is cut to the bytes really produced, so the filling zeros are not taken for empty
    // cells.
    out.resize(zs.total_out);
    inflateEnd(&zs);
    return out;
}

// The first GID comes from the map file and the rest from the tileset file. The column count is
// used as a divisor later, so it must not be 0.
struct TilesetFile {
    std::string name;
    uint32_t firstGid = 0;
    int tileWidth = 0, tileHeight = 0, margin = 0, spacing = 0, columns = 0, count = 0;
};

// The GIDs run row by row from the top left, and 0 marks an empty cell. An empty compression means
// plain base64.
struct LayerFile {
    std::string name, compression;
    int width = 0, height = 0;
    std::vector<uint32_t> gids;
};

// The map file as read here: its tilesets (with what their .tsx files say) and layers.
struct MapFile {
    std::vector<TilesetFile> tilesets;
    std::vector<LayerFile> layers;
};

MapFile decodeMap(const std::string& folder, const std::string& file) {
    MapFile map;
    const std::string text = readContent(folder + "/" + file);
    // Only self-closing elements match, which is the form of a reference to an external tileset;
    // one embedded in the map has children and is passed over.
    const std::regex tilesetRe("<tileset [^>]*/>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tilesetRe); it != std::sregex_iterator(); ++it) {
        const std::string element = it->str();
        // The source path is relative to the map's folder, so that folder is put before it.
        const std::string tsxText = readContent(folder + "/" + attribute(element, "source"));
        // Skips the XML declaration. If the file has no tileset element, substr throws because the
        // position is past the end.
        const std::string head = tsxText.substr(tsxText.find("<tileset"));
        TilesetFile ts;
        // The search stops at the first closing bracket, so only the tileset's own tag is read.
        // Otherwise an attribute it lacks could be found in a child element, such as the name of a
        // property.
        ts.name = attribute(head.substr(0, head.find('>')), "name");
        ts.firstGid = static_cast<uint32_t>(number(element, "firstgid"));
        ts.tileWidth = number(head.substr(0, head.find('>')), "tilewidth");
        ts.tileHeight = number(head.substr(0, head.find('>')), "tileheight");
        ts.margin = number(head.substr(0, head.find('>')), "margin");
        ts.spacing = number(head.substr(0, head.find('>')), "spacing");
        ts.columns = number(head.substr(0, head.find('>')), "columns");
        ts.count = number(head.substr(0, head.find('>')), "tilecount");
        map.tilesets.push_back(ts);
    }
    // The data element must follow the layer's tag directly, with only blanks between them. The
    // groups are the layer's attributes, the data's attributes and the encoded text.
    const std::regex layerRe("<layer ([^>]*)>\\s*<data ([^>]*)>([^<]*)</data>");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), layerRe); it != std::sregex_iterator(); ++it) {
        LayerFile layer;
        // The captured attributes start without a blank, but the attribute search needs one before
        // each name, so it is added here.
        const std::string head = " " + (*it)[1].str(), data = " " + (*it)[2].str();
        layer.name = attribute(head, "name");
        layer.width = number(head, "width");
        layer.height = number(head, "height");
        layer.compression = attribute(data, "compression");
        std::string bytes = fromBase64((*it)[3].str());
        if (layer.compression == "zlib") bytes = inflated(bytes, 15);
        if (layer.compression == "gzip") bytes = inflated(bytes, 15 + 16);
        // Each GID is four bytes, lowest first: 33 0 0 0 gives 33 and 0 1 0 0 gives 256. The casts
        // to unsigned char keep bytes from 128 up from becoming negative and filling the higher
        // bits.
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
            layer.gids.push_back(static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) |
                                 static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                                 static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 2])) << 16 |
                                 static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 3])) << 24);
        map.layers.push_back(layer);
    }
    return map;
}

// The tileset a GID falls in, by the tile counts the files declare.
const TilesetFile* owner(const MapFile& map, uint32_t gid) {
    // The range excludes its end: a first GID of 1 with 32 tiles covers 1 to 32, and 33 belongs to
    // the next tileset. An empty cell's 0 lies in none and gives null.
    for (const TilesetFile& ts : map.tilesets)
        if (gid >= ts.firstGid && gid < ts.firstGid + static_cast<uint32_t>(ts.count)) return &ts;
    return nullptr;
}

class EditorMapsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The error count is shared by the whole process, so it is cleared for each test to let
        // the final check see only its own errors.
        engine::resetErrorCount();
    }
    void TearDown() override {
        // Maps are handed out autoreleased, so the pool is emptied before the base class takes its
        // fixture down.
        engine::AutoreleasePool::shared().drain();
        EngineTest::TearDown();
    }
};

TEST_F(EditorMapsTest, LayersShowTheTilesTheFilesHold) {
    struct Case {
        const char* file;
        size_t layers;
        std::vector<std::string> compressions;  // of the layers in file order, as decoded here
    };
    const Case cases[] = {
        {"meadow.tmx", 3, {"zlib", "gzip", ""}},
        {"cave.tmx", 1, {"zlib"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const MapFile file = decodeMap("tiled_tests/maps", c.file);
        ASSERT_EQ(file.layers.size(), c.layers);
        CTMXTiledMap* map = CTMXTiledMap::tiledMapWithTMXFile(std::string("tiled_tests/maps/") + c.file);
        ASSERT_NE(map, nullptr);
        // The tile layers are the map's only child nodes; object groups are reached by name
        // instead.
        EXPECT_EQ(map->childrenCount(), c.layers);
        for (size_t n = 0; n < file.layers.size(); ++n) {
            const LayerFile& lf = file.layers[n];
            SCOPED_TRACE(lf.name);
            EXPECT_EQ(lf.compression, c.compressions[n]);
            // The cell index below is x + width * y, so the number of GIDs must match the size
            // before any cell is read.
            ASSERT_EQ(lf.gids.size(), static_cast<size_t>(lf.width * lf.height));
            CTMXLayer* layer = map->layerNamed(lf.name);
            ASSERT_NE(layer, nullptr);
            EXPECT_EQ(layer->getTiles(), lf.gids);

            const TilesetFile* expectedSet = nullptr;
            std::vector<engine::Vec2> filledCells;
            for (int y = 0; y < lf.height; ++y)
                for (int x = 0; x < lf.width; ++x) {
                    const uint32_t gid = lf.gids[static_cast<size_t>(x + lf.width * y)];
                    if (gid == 0) continue;
                    // The last filled cell decides the tileset, which relies on each layer drawing
                    // its tiles from a single one.
                    expectedSet = owner(file, gid);
                    filledCells.emplace_back(static_cast<float>(x), static_cast<float>(y));
                }
            ASSERT_NE(expectedSet, nullptr);
            ASSERT_NE(layer->getTileSet(), nullptr);
            EXPECT_EQ(layer->getTileSet()->getName(), expectedSet->name);
            EXPECT_EQ(layer->getTileSet()->getFirstGid(), expectedSet->firstGid);
            EXPECT_EQ(layer->getTileSet()->tileCount(), static_cast<uint32_t>(expectedSet->count));
            // Every cell has its quad, the highest tile too, and each shows its own picture.
            EXPECT_EQ(layer->textureAtlas()->totalQuads(), filledCells.size());
            for (const engine::Vec2& cell : filledCells) {
                const uint32_t gid = layer->tileGIDAt(cell);
                // Turns the GID into the tile's number within its tileset, counted from 0.
                const int k = static_cast<int>(gid - expectedSet->firstGid);
                engine::Sprite* tile = layer->tileAt(cell);
                ASSERT_NE(tile, nullptr);
                // Finds the picture by column and row in the tileset image, passing the outer
                // margin once and the spacing once per tile before it. With 8 columns, 16 point
                // tiles, margin 1 and spacing 2, tile 9 is in column 1 and row 1, so its picture
                // begins at 1 + 18 = 19 both ways.
                const engine::Rect expected(
                    static_cast<float>(expectedSet->margin +
                                       k % expectedSet->columns * (expectedSet->tileWidth + expectedSet->spacing)),
                    static_cast<float>(expectedSet->margin +
                                       k / expectedSet->columns * (expectedSet->tileHeight + expectedSet->spacing)),
                    static_cast<float>(expectedSet->tileWidth), static_cast<float>(expectedSet->tileHeight));
                EXPECT_EQ(tile->textureRect(), expected) << "gid " << gid;
            }
        }
    }
    // Checked once after both maps, so a logged error in either one fails the test even when the
    // tiles are right.
    EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
}

TEST_F(EditorMapsTest, TilePropertiesAndObjectsOfTheEditorFiles) {
    CTMXTiledMap* map = CTMXTiledMap::tiledMapWithTMXFile("tiled_tests/maps/meadow.tmx");
    ASSERT_NE(map, nullptr);
    // Tile ids of the .tsx files count from each tileset's first GID in the map.
    const std::pair<uint32_t, const char*> tiles[] = {{32, "last"}, {33, "flower"}};
    for (const auto& t : tiles) {
        engine::Dictionary* props = map->propertiesForGID(t.first);
        ASSERT_NE(props, nullptr) << t.first;
        EXPECT_EQ(engine::stringForKey(props, "kind")->text(), t.second);
    }
    CTMXObjectGroup* collision = map->objectGroupNamed("Collision");
    ASSERT_NE(collision, nullptr);
    // The file measures y downwards from the top of the map and the engine upwards from the
    // bottom. Two rows of 16 at the bottom of a 192 high map begin at 160 in the file, and 192 -
    // 160 - 32 gives 0.
    engine::Dictionary* floor = collision->objectNamed("floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(engine::stringForKey(floor, "y")->text(), "0");  // the two bottom rows, flipped
    EXPECT_EQ(map->getMapSize(), engine::Size(20, 12));
    // The content size is the map size in tiles times the tile size: 20 * 16 = 320 and 12 * 16 =
    // 192.
    EXPECT_EQ(map->contentSize(), engine::Size(320, 192));
}

}  // namespace
