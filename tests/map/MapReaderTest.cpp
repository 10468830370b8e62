// The stage-map reader: coordinates of objects and positions, properties, tilesets, layer
// data, and what becomes of malformed parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "map/TMXObjectGroup.h"
#include "map/TMXXMLParser.h"
#include "tests/map/MapFixture.h"

using namespace maptest;

namespace {

// Checks the map parser by writing small maps into the fixture's folder, reading each one and
// comparing the resulting lists, dictionaries and error lines with expected values. The read
// helper wraps a piece of XML in a map element and parses it; valueOf and the first-member helpers
// pull single values out of the result. Many tests run a table of cases through one loop. Errors
// are observed through the engine's shared error count and last message, so the loops over faulty
// input reset the count for each case.
const char* const kAbsent = "<absent>";

// Tells a key that does not exist from one whose text is empty; the reader produces both, and
// cases expect one or the other.
std::string valueOf(const engine::Dictionary* dict, const std::string& key) {
    const engine::String* s = engine::stringForKey(dict, key);
    return s ? s->text() : kAbsent;
}

class MapReaderTest : public MapTest {
protected:
    // Each call writes the same maps/m.tmx, so a second read in one test replaces the file of the
    // first.
    CTMXMapInfo* read(const std::string& body, const std::string& attrs = kMapAttrs) {
        return CTMXMapInfo::formatWithTMXFile(write("m.tmx", mapXml(body, attrs)));
    }
    // Looks at the first group's first object only. A null group is passed on as null, to be
    // caught by the caller's ASSERT.
    engine::Dictionary* firstObject(CTMXMapInfo* info) {
        auto* group = static_cast<CTMXObjectGroup*>(info->getObjectGroups()->objectAt(0));
        return group ? static_cast<engine::Dictionary*>(group->getObjects()->objectAt(0)) : nullptr;
    }
    engine::Dictionary* firstPostion(CTMXMapInfo* info) {
        auto* group = static_cast<CTMXPostionGroup*>(info->getPostionGroups()->objectAt(0));
        return group ? static_cast<engine::Dictionary*>(group->getObjects()->objectAt(0)) : nullptr;
    }
};

TEST_F(MapReaderTest, ObjectAndPositionCoordinates) {
    struct Case {
        const char* what;
        const char* mapAttrs;  // null: 14 rows of 48-pixel tiles, pixel height 672
        const char* group;     // attributes of the group element
        const char* member;    // attributes of the object or postion
        bool postion;
        const char* key;
        const char* expected;  // kAbsent when the key must be missing
    };
    const char* const rect = R"(x="96" y="576" width="48" height="48")";
    // One slope serves nearly all point cases. Point y is measured from the top in the file and
    // turned over without the object's height: ptY0 = 672 - 48 = 624 and ptY1 = 672 - 0 = 672.
    // ptX4 and ptY4 are not written here and count as 0 before the flip.
    const char* const slope =
        R"(x="96" y="576" width="96" height="48" rectType="2" ptX0="0" ptY0="48" ptX1="96" ptY1="0" )"
        R"(rectWidth="96" rectHeight="48")";
    // Tiles that are not square show which side is used: the pixel height is 10 x 32 = 320, so an
    // object at y 0 with height 32 gets 320 - 0 - 32 = 288.
    const char* const tall =
        R"(version="1.0" orientation="orthogonal" width="10" height="10" tilewidth="64" tileheight="32")";
    // For an object or position, y becomes pixel height - y - height: 672 - 576 - 48 = 48. A group
    // offset counts in tiles, added to x (96 + 1 x 48 = 144) and taken from y (48 - 48 = 0); with
    // 64-pixel tiles half a tile gives 10 + 32 = 42. The points of a slope stay where they are
    // under such an offset. A number too large for an int stops at 2147483647.
    const Case cases[] = {
        {"y flips to the bottom edge", nullptr, "", R"(x="0" y="624" width="48" height="48")", false, "y", "0"},
        {"y flip counts the height", nullptr, "", rect, false, "y", "48"},
        {"x is an integer", nullptr, "", R"(x="12.9" y="0" height="48")", false, "x", "12"},
        {"width keeps its text", nullptr, "", R"(x="0" width="48.5")", false, "width", "48.5"},
        {"missing top is empty text", nullptr, "", rect, false, "top", ""},
        {"leading blanks and sign", nullptr, "", R"(x="  -7px")", false, "x", "-7"},
        {"unreadable x gives 0", nullptr, "", R"(x="abc")", false, "x", "0"},
        {"huge x stays in range", nullptr, "", R"(x="99999999999999")", false, "x", "2147483647"},
        {"pixel height uses the tile height", tall, "", R"(y="0" height="32")", false, "y", "288"},
        {"group x shifts x by whole tiles", nullptr, R"(x="1")", rect, false, "x", "144"},
        {"group y lowers y by whole tiles", nullptr, R"(y="1")", rect, false, "y", "0"},
        {"group offset in tile pixels", tall, R"(x="0.5" y="1")", R"(x="10" y="0" height="32")", false, "x", "42"},
        {"rectType 0 adds no key", nullptr, "", R"(x="1" rectType="0" ptX0="5")", false, "rectType", kAbsent},
        {"rectType 0 adds no points", nullptr, "", R"(x="1" rectType="0" ptX0="5")", false, "ptX0", kAbsent},
        {"rectType kept as an integer", nullptr, "", slope, false, "rectType", "2"},
        {"point x as written", nullptr, "", slope, false, "ptX1", "96"},
        {"point y flipped", nullptr, "", slope, false, "ptY0", "624"},
        {"point y at the top edge", nullptr, "", slope, false, "ptY1", "672"},
        {"missing point x gives 0", nullptr, "", slope, false, "ptX4", "0"},
        {"missing point y gives the pixel height", nullptr, "", slope, false, "ptY4", "672"},
        {"rectWidth as an integer", nullptr, "", slope, false, "rectWidth", "96"},
        {"group offset leaves point x", nullptr, R"(x="1" y="1")", slope, false, "ptX1", "96"},
        {"group offset leaves point y", nullptr, R"(x="1" y="1")", slope, false, "ptY0", "624"},
        {"group offset still moves the object", nullptr, R"(x="1" y="1")", slope, false, "x", "144"},
        {"position y flips", nullptr, "", R"(x="192" y="624" height="48")", true, "y", "0"},
        {"position group offset", nullptr, R"(x="2" y="1")", R"(x="192" y="576" height="48")", true, "x", "288"},
        {"position group offset y", nullptr, R"(x="2" y="1")", R"(x="192" y="576" height="48")", true, "y", "0"},
        {"position attribute texts", nullptr, "", R"(monsterType="4" aiType2="x")", true, "aiType2", "x"},
        {"missing position attribute", nullptr, "", R"(x="1")", true, "directionType", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tag = c.postion ? "postion" : "object";
        const std::string group = c.postion ? "postiongroup" : "objectgroup";
        CTMXMapInfo* info =
            read("<" + group + " name=\"g\" " + c.group + "><" + tag + " name=\"o\" " + c.member + "/></" + group + ">",
                 c.mapAttrs ? c.mapAttrs : kMapAttrs);
        ASSERT_NE(info, nullptr);
        engine::Dictionary* member = c.postion ? firstPostion(info) : firstObject(info);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(valueOf(member, c.key), c.expected);
    }
}

TEST_F(MapReaderTest, ObjectKeysWithAndWithoutSlope) {
    CTMXMapInfo* info = read(R"(<objectgroup name="g">
        <object name="a" x="1"/>
        <object name="b" rectType="2"/>
      </objectgroup>
      <postiongroup name="p"><postion name="c"/></postiongroup>)");
    ASSERT_NE(info, nullptr);
    auto* objects = static_cast<CTMXObjectGroup*>(info->getObjectGroups()->objectAt(0))->getObjects();
    auto keysOf = [](engine::Ref* d) { return static_cast<engine::Dictionary*>(d)->allKeys(); };
    // The ten keys are there even though the object has just a name and an x; absent attributes
    // become empty text or a computed number. The list is in alphabetical order.
    EXPECT_EQ(keysOf(objects->objectAt(0)), (std::vector<std::string>{"bottom", "height", "left", "name", "right",
                                                                      "top", "type", "width", "x", "y"}));
    // A rectType other than 0 adds 13 keys to the ten: rectType, rectWidth, rectHeight and five
    // points with an x and a y each.
    EXPECT_EQ(keysOf(objects->objectAt(1)).size(), 23u);
    EXPECT_EQ(keysOf(firstPostion(info)).size(), 11u);
}

TEST_F(MapReaderTest, PropertiesGoWhereTheParentElementPoints) {
    // The body walks the parent through map, tile, object group, object and position; the two
    // properties after closed groups show where the parent points then.
    CTMXMapInfo* info = read(std::string(R"(<properties><property name="m" value="map"/></properties>)") + kTileset +
                             R"(<tileset firstgid="20" name="second" tilewidth="48" tileheight="48">
          <tile id="2"><properties><property name="t" value="tile22"/></properties></tile>
        </tileset>)" + layerXml("L", 1, 1, {1}, false, "") +
                             R"(<objectgroup name="g"><properties><property name="gp" value="group"/></properties>
          <object name="o" x="5" type="rect"><properties>
            <property name="x" value="replaced"/><property name="extra" value="e"/></properties></object>
        </objectgroup>
        <property name="after_object" value="dropped"/>
        <postiongroup name="p"><postion name="q"/></postiongroup>
        <property name="after_postion" value="kept"/>)");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(valueOf(info->getProperties(), "m"), "map");
    // After an object group is closed there is no parent, so the property is dropped and must not
    // fall back to the map.
    EXPECT_EQ(valueOf(info->getProperties(), "after_object"), kAbsent);
    // Tile properties are filed by GID, not by the id in the file: first GID 20 + id 2 = 22.
    auto* tileProps = static_cast<engine::Dictionary*>(info->getTileProperties()->objectForKey(22));
    ASSERT_NE(tileProps, nullptr);
    EXPECT_EQ(valueOf(tileProps, "t"), "tile22");
    auto* group = static_cast<CTMXObjectGroup*>(info->getObjectGroups()->objectAt(0));
    EXPECT_EQ(group->propertyNamed("gp")->text(), "group");
    engine::Dictionary* object = firstObject(info);
    // A property overrides the value the object's attribute of the same name gave: the 5 from the
    // element is gone.
    EXPECT_EQ(valueOf(object, "x"), "replaced");
    EXPECT_EQ(valueOf(object, "extra"), "e");
    // The position group is closed as well, yet the last position is still the parent, unlike
    // after an object group.
    EXPECT_EQ(valueOf(firstPostion(info), "after_postion"), "kept");
    // The one dropped property is the one error, and it names the file.
    EXPECT_EQ(engine::errorCount(), 1);
    EXPECT_NE(engine::lastError().find("maps/m.tmx"), std::string::npos);
    EXPECT_NE(engine::lastError().find("after_object"), std::string::npos);
}

TEST_F(MapReaderTest, ObjectNamedSkipsUnnamedAndTakesTheFirst) {
    CTMXMapInfo* info = read(R"(<objectgroup name="g">
        <object x="1"/><object name="b" x="2"/><object name="b" x="3"/></objectgroup>)");
    ASSERT_NE(info, nullptr);
    auto* group = static_cast<CTMXObjectGroup*>(info->getObjectGroups()->objectAt(0));
    // A property inside the first object would give it a name; here it has none.
    static_cast<engine::Dictionary*>(group->getObjects()->objectAt(0))->removeObjectForKey("name");
    ASSERT_NE(group->objectNamed("b"), nullptr);
    // Two objects are called b; the first in file order, with x 2, is returned. The name must
    // match in case as well.
    EXPECT_EQ(valueOf(group->objectNamed("b"), "x"), "2");
    EXPECT_EQ(group->objectNamed("B"), nullptr);
    EXPECT_EQ(group->propertyNamed("none"), nullptr);
}

TEST_F(MapReaderTest, LayerAttributes) {
    struct Case {
        const char* extra;
        bool visible;
        int opacity;
    };
    // Opacity is a fraction of 255 cut to an integer: 0.5 x 255 = 127.5 gives 127. An attribute
    // that is absent or empty means opaque, values above 1 are held at 255, and a negative one or
    // nan gives 0.
    const Case cases[] = {
        {"", true, 255},
        {R"( visible="0" opacity="0.5")", false, 127},
        {R"( visible="1" opacity="")", true, 255},
        {R"( opacity="7")", true, 255},
        {R"( opacity="-1")", true, 0},
        {R"( opacity="nan")", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        CTMXMapInfo* info = read(std::string(kTileset) + layerXml("L", 2, 1, {1, 0}, false, c.extra));
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->getLayers()->count(), 1u);
        auto* layer = static_cast<CTMXLayerInfo*>(info->getLayers()->objectAt(0));
        EXPECT_EQ(layer->getVisible(), c.visible);
        EXPECT_EQ(layer->getOpacity(), c.opacity);
    }
}

TEST_F(MapReaderTest, TileDataDecodesInEveryAcceptedForm) {
    // 0x01020304 has four different bytes, so reading them in the wrong order would change the
    // value.
    const std::vector<uint32_t> gids = {1, 0, 8, 0x01020304u, 2, 3};
    const std::string raw = gidBytes(gids);
    // Line breaks, indentation and stray characters outside the alphabet are skipped;
    // a missing padding is fine, and reading stops at the first "=".
    std::string text = base64(raw);
    std::string wrapped;
    // After each fifth character come a newline, a tab, a blank and an asterisk, which splits the
    // groups of four at changing places.
    for (size_t i = 0; i < text.size(); ++i) wrapped += text[i] + std::string(i % 5 == 4 ? "\n\t *" : "");
    // Five GIDs are 20 bytes, or 28 characters of which the last is padding. Cutting at 27 removes
    // it; the = put back then ends the data, and junk, though made of valid letters, must not be
    // decoded.
    const std::string unpadded = base64(gidBytes({1, 0, 8, 0x01020304u, 2})).substr(0, 27) + "=junk";
    struct Case {
        const char* what;
        std::string data;
        size_t cells;
    };
    const Case cases[] = {
        {"base64", R"(<data encoding="base64">)" + text + "</data>", 6},
        {"wrapped base64", R"(<data encoding="base64">)" + wrapped + "</data>", 6},
        {"gzip", R"(<data encoding="base64" compression="gzip">)" + base64(gzip(raw)) + "</data>", 6},
        {"zlib", R"(<data encoding="base64" compression="zlib">)" + base64(zlib(raw)) + "</data>", 6},
        {"text after padding ignored", R"(<data encoding="base64">)" + unpadded + "</data>", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTMXMapInfo* info = read(std::string(kTileset) + "<layer name=\"L\" width=\"" + std::to_string(c.cells) +
                                 "\" height=\"1\">" + c.data + "</layer>");
        ASSERT_NE(info, nullptr);
        ASSERT_EQ(info->getLayers()->count(), 1u);
        auto* layer = static_cast<CTMXLayerInfo*>(info->getLayers()->objectAt(0));
        EXPECT_EQ(layer->getTiles(), std::vector<uint32_t>(gids.begin(), gids.begin() + c.cells));
        EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
    }
}

TEST_F(MapReaderTest, EachDataElementIsReadByItsOwnEncoding) {
    // A gzip layer, then a plain base64 one, then one without encoding: the second is
    // not inflated, the third is dropped rather than decoded.
    CTMXMapInfo* info =
        read(std::string(kTileset) + layerXml("zipped", 2, 1, {1, 2}, true) + layerXml("plain", 2, 1, {3, 4}, false) +
             R"(<layer name="xml" width="2" height="1"><data><tile gid="1"/><tile gid="2"/></data></layer>)");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getLayers()->count(), 2u);
    EXPECT_EQ(static_cast<CTMXLayerInfo*>(info->getLayers()->objectAt(1))->getTiles(), (std::vector<uint32_t>{3, 4}));
    // The attributes describe the last data element read. NONE shows that the gzip and base64
    // marks of earlier layers do not linger.
    EXPECT_EQ(info->getLayerAttribs(), TMX_LAYER_ATTRIB_NONE);
    // The tile elements inside the data are no tileset tiles.
    EXPECT_EQ(info->getTileProperties()->count(), 0u);
    EXPECT_EQ(engine::lastAssertion(), "TMX tile map: Only base64 and/or gzip maps are supported");
}

TEST_F(MapReaderTest, ExternalTilesetIsReadInPlace) {
    CTMXMapInfo* info = read(std::string(kTileset) + R"(<tileset firstgid="99" source="tiles_b.tsx"/>)");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 2u);
    auto* ts = static_cast<CTMXTilesetInfo*>(info->getTilesets()->objectAt(1));
    EXPECT_EQ(ts->getName(), "tiles_b");
    // The 9 wins over the 99 that the map's own element gives.
    EXPECT_EQ(ts->getFirstGid(), 9u);  // from the external file's own element
    EXPECT_EQ(ts->getSourceImage(), "maps/tiles_b.png");
    EXPECT_NE(info->getTileProperties()->objectForKey(10), nullptr);
}

// As the map editor writes them: the external file has no first GID (the map's element
// has it), sits in a sibling folder, and names its picture relative to itself.
TEST_F(MapReaderTest, EditorStyleExternalTilesetInASiblingFolder) {
    std::string picture;
    ASSERT_TRUE(engine::FileSystem::shared().readFile("maps/tiles.png", picture));
    m_dir.write("tilesets/tiles.png", picture);
    m_dir.write("tilesets/ground.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="ground" tilewidth="48" tileheight="48" spacing="2" margin="1" tilecount="8" columns="4">
 <image source="tiles.png" width="200" height="100"/>
 <tile id="7"><properties><property name="kind" value="last"/></properties></tile>
</tileset>
)");
    // The layer uses 5 and 12, the first and last GID of this tileset: 8 tiles from first GID 5
    // run from 5 to 12.
    CTMXMapInfo* info =
        read(R"(<tileset firstgid="5" source="../tilesets/ground.tsx"/>)" + layerXml("L", 2, 1, {5, 12}));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->getTilesets()->count(), 1u);
    auto* ts = static_cast<CTMXTilesetInfo*>(info->getTilesets()->objectAt(0));
    EXPECT_EQ(ts->getFirstGid(), 5u);
    // The .. in the source is resolved away: maps/ plus ../tilesets/ gives tilesets/, and the
    // picture's path starts from there.
    EXPECT_EQ(ts->getSourceImage(), "tilesets/tiles.png");
    EXPECT_NE(info->getTileProperties()->objectForKey(12), nullptr);  // tile id 7 of first GID 5
    EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
    // The map's own paths still start from the map's folder.
    EXPECT_EQ(info->getTMXFileName(), "maps/m.tmx");
}

TEST_F(MapReaderTest, TileRectangles) {
    struct Case {
        float imageW, imageH, tileW, tileH;
        unsigned margin, spacing, firstGid, gid;
        engine::Rect rect;
        uint32_t count;
    };
    // A tile's place is margin + column x (tile + spacing), likewise for rows. With 48 + 2 = 50
    // there are 4 columns and 2 rows, so GID 5 starts row 1 at (1, 51), and GID 14 with first GID
    // 9 is index 5, column 1 of row 1, at (51, 51). Without margin and spacing, GID 3 of a
    // 2-column picture is at (0, 48). A tile 500 wide gets one column, so index 2 lies at y 2 x 48
    // = 96.
    const Case cases[] = {
        {200, 100, 48, 48, 1, 2, 1, 1, {1, 1, 48, 48}, 8},
        {200, 100, 48, 48, 1, 2, 1, 4, {151, 1, 48, 48}, 8},
        {200, 100, 48, 48, 1, 2, 1, 5, {1, 51, 48, 48}, 8},
        {200, 100, 48, 48, 1, 2, 9, 14, {51, 51, 48, 48}, 8},
        {96, 96, 48, 48, 0, 0, 1, 3, {0, 48, 48, 48}, 4},
        // Too small for one tile: one column, and no tile counts as inside.
        {200, 100, 500, 48, 0, 0, 1, 3, {0, 96, 500, 48}, 0},
        {200, 100, 0, 0, 0, 0, 1, 2, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << c.tileW << " gid " << c.gid);
        CTMXTilesetInfo ts;
        ts.setImageSize({c.imageW, c.imageH});
        ts.setTileSize({c.tileW, c.tileH});
        ts.setMargin(c.margin);
        ts.setSpacing(c.spacing);
        ts.setFirstGid(c.firstGid);
        EXPECT_EQ(ts.rectForGID(c.gid), c.rect);
        EXPECT_EQ(ts.tileCount(), c.count);
    }
}

TEST_F(MapReaderTest, MissingOrMalformedFileGivesNull) {
    EXPECT_EQ(CTMXMapInfo::formatWithTMXFile("maps/none.tmx"), nullptr);
    // Broken XML loses the entire map, unlike a bad part in a well-formed one, which is merely
    // dropped.
    EXPECT_EQ(CTMXMapInfo::formatWithTMXFile(write("bad.tmx", "<map><layer></map>")), nullptr);
    EXPECT_EQ(CTMXMapInfo::formatWithTMXFile("../outside.tmx"), nullptr);
}

// Each case is a map with one bad part: the map still reads, the part is gone, and the
// error line names the map file.
// A tile size no picture has (1e9, negative, not a number) is told in one line naming the
// file and kept within what a tile can be.
TEST_F(MapReaderTest, TileSizesOutOfRangeAreToldAndKeptWithinIt) {
    // Sizes are held between 0 and 4096: 1e9 becomes 4096, -5 becomes 0 and nan becomes 0. The
    // last member is the number of error lines expected, none for a size in range.
    const struct {
        const char* width;
        const char* height;
        float wantWidth, wantHeight;
        int lines;
    } cases[] = {
        {"1e9", "48", 4096, 48, 1},
        {"48", "-5", 48, 0, 1},
        {"nan", "48", 0, 48, 1},
        {"48", "48", 48, 48, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        // The count is shared by the engine, so without this the lines of earlier cases would be
        // added to this one's.
        engine::resetErrorCount();
        const std::string attrs = std::string(R"(version="1.0" orientation="orthogonal" width="14" height="14" )") +
                                  "tilewidth=\"" + c.width + "\" tileheight=\"" + c.height + "\"";
        CTMXMapInfo* info = read("", attrs);
        ASSERT_NE(info, nullptr);
        EXPECT_FLOAT_EQ(info->getTileSize().width, c.wantWidth);
        EXPECT_FLOAT_EQ(info->getTileSize().height, c.wantHeight);
        EXPECT_EQ(engine::errorCount(), c.lines);
        if (c.lines > 0) {
            EXPECT_NE(engine::lastError().find("m.tmx"), std::string::npos) << engine::lastError();
            EXPECT_NE(engine::lastError().find("tile size"), std::string::npos) << engine::lastError();
        }
    }
}

TEST_F(MapReaderTest, BadPartsAreDroppedWithOneLine) {
    const std::vector<uint32_t> full = filled(4, 1);
    struct Case {
        const char* what;
        std::string body;
        // What is left of the bad part, not counting the object in the group appended later. A
        // dropped layer does not take the tileset before it along, hence the 1 in those rows.
        size_t layers, objects, tilesets;
        const char* said;  // part of the error line
    };
    // Two by two cells of 4 bytes need exactly 16; 3 GIDs (12 bytes) and 5 (20 bytes) are refused
    // alike.
    const std::string layerHead = R"(<layer name="L" width="2" height="2">)";
    // 5000 GIDs would inflate to 20,000 bytes; the expected message shows that passing the layer's
    // 16 is caught while inflating, not by the later size comparison. 21 base64 characters are
    // five groups of four and one left over, whose 6 bits make no byte. A refused image leaves its
    // tileset in the list, while a tileset whose own file is refused is not added.
    const Case cases[] = {
        {"short data",
         std::string(kTileset) + layerHead + R"(<data encoding="base64">)" + base64(gidBytes({1, 1, 1})) +
             "</data></layer>",
         0, 0, 1, "needs 16"},
        {"long data",
         std::string(kTileset) + layerHead + R"(<data encoding="base64">)" + base64(gidBytes(filled(5, 1))) +
             "</data></layer>",
         0, 0, 1, "needs 16"},
        {"inflates past the layer",
         std::string(kTileset) + layerHead + R"(<data encoding="base64" compression="gzip">)" +
             base64(gzip(gidBytes(filled(5000, 1)))) + "</data></layer>",
         0, 0, 1, "inflate data error"},
        {"damaged gzip",
         std::string(kTileset) + layerHead + R"(<data encoding="base64" compression="gzip">)" +
             base64("\x1f\x8bjunkjunkjunk") + "</data></layer>",
         0, 0, 1, "inflate data error"},
        {"lone base64 character",
         std::string(kTileset) + layerHead + R"(<data encoding="base64">)" + base64(gidBytes(full)).substr(0, 21) +
             "</data></layer>",
         0, 0, 1, "decode data error"},
        {"csv", std::string(kTileset) + layerHead + R"(<data encoding="csv">1,1,1,1</data></layer>)", 0, 0, 1,
         "unsupported encoding 'csv'"},
        {"zlib marked, not compressed",
         std::string(kTileset) + layerHead + R"(<data encoding="base64" compression="zlib">)" + base64(gidBytes(full)) +
             "</data></layer>",
         0, 0, 1, "inflate data error"},
        {"zlib inflates past the layer",
         std::string(kTileset) + layerHead + R"(<data encoding="base64" compression="zlib">)" +
             base64(zlib(gidBytes(filled(5000, 1)))) + "</data></layer>",
         0, 0, 1, "inflate data error"},
        {"zstd",
         std::string(kTileset) + layerHead + R"(<data encoding="base64" compression="zstd">AAAA</data></layer>)", 0, 0,
         1, "unsupported compression 'zstd'"},
        {"no data", std::string(kTileset) + layerHead + "</layer>", 0, 0, 1, "no tile data"},
        {"negative size", std::string(kTileset) + R"(<layer name="L" width="-2" height="2"/>)", 0, 0, 1, "bad size"},
        {"fractional size", std::string(kTileset) + R"(<layer name="L" width="1.5" height="2"/>)", 0, 0, 1, "bad size"},
        {"huge size",
         std::string(kTileset) + R"(<layer name="L" width="100000" height="100000">)" +
             R"(<data encoding="base64" compression="gzip">)" + base64(gzip(gidBytes(full))) + "</data></layer>",
         0, 0, 1, "bad size"},
        {"data outside a layer", std::string(kTileset) + R"(<data encoding="base64">AQAAAA==</data>)", 0, 0, 1,
         "<data> outside <layer>"},
        {"tile outside a tileset", R"(<tile id="1"><properties><property name="a" value="b"/></properties></tile>)", 0,
         0, 0, "<tile> outside <tileset>"},
        {"image outside a tileset", std::string(kTileset) + R"(<image source="tiles.png"/>)", 0, 0, 1,
         "<image> outside <tileset>"},
        {"object outside a group", R"(<objectgroup name="g"/><object name="o"/>)", 0, 0, 0,
         "<object> outside <objectgroup>"},
        {"postion outside a group", R"(<postiongroup name="g"/><postion name="o"/>)", 0, 0, 0,
         "<postion> outside <postiongroup>"},
        {"absolute tileset path", R"(<tileset firstgid="1" source="/etc/passwd"/>)", 0, 0, 0, "refused"},
        {"tileset path leaving the root", R"(<tileset firstgid="1" source="../../maps/tiles_b.tsx"/>)", 0, 0, 0,
         "refused"},
        {"missing tileset file", R"(<tileset firstgid="1" source="none.tsx"/>)", 0, 0, 0, "could not be read"},
        {"image path leaving the root",
         R"(<tileset firstgid="1" name="t" tilewidth="48" tileheight="48">)"
         R"(<image source="../../tiles.png"/></tileset>)",
         0, 0, 1, "refused"},
        {"format text in a name", R"(<objectgroup name="g"/><property name="%s%n%s%n" value="%x%x"/>)", 0, 0, 0,
         "%s%n%s%n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::resetErrorCount();
        // A valid group follows each bad part; that it arrives whole shows the reader got back
        // into step.
        CTMXMapInfo* info = read(c.body + R"(<objectgroup name="after"><object name="ok"/></objectgroup>)");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getLayers()->count(), c.layers);
        EXPECT_EQ(info->getTilesets()->count(), c.tilesets);
        // Reading went on past the bad part.
        auto* after = static_cast<CTMXObjectGroup*>(info->getObjectGroups()->last());
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->getGroupName(), "after");
        EXPECT_EQ(after->getObjects()->count(), 1u + c.objects);
        EXPECT_GE(engine::errorCount(), 1);
        // The message is searched for as plain text. For the name made of %s and %n this shows it
        // is carried as data and not read as a format.
        EXPECT_NE(engine::lastError().find(c.said), std::string::npos) << engine::lastError();
        EXPECT_NE(engine::lastError().find("maps/"), std::string::npos) << engine::lastError();
    }
}

TEST_F(MapReaderTest, ExternalTilesetsDoNotNest) {
    // A complete tileset that only inner.tsx points to. Were nesting followed, it would appear in
    // the list.
    write("nest.tsx", R"(<tileset firstgid="30" name="outer" tilewidth="48" tileheight="48">
        <image source="tiles.png"/></tileset><!-- -->)");
    // Names itself as its source; a reader that followed it would never come to an end.
    write("loop.tsx", R"(<tileset firstgid="40" name="loop" tilewidth="48" tileheight="48" source="loop.tsx"/>)");
    write("inner.tsx", R"(<tileset firstgid="20" source="nest.tsx"/>)");
    CTMXMapInfo* info = read(R"(<tileset source="loop.tsx"/><tileset source="inner.tsx"/>)");
    ASSERT_NE(info, nullptr);
    // An external file whose element has a source is dropped whole, even though loop.tsx also
    // gives a name and a tile size.
    EXPECT_EQ(info->getTilesets()->count(), 0u);
    EXPECT_NE(engine::lastError().find("inside an external tileset"), std::string::npos) << engine::lastError();
}

TEST_F(MapReaderTest, TruncatedExternalTilesetLeavesTheMapReadable) {
    // Ends inside tileset, tile and properties, so three elements are still open when the map's
    // own text goes on.
    write("cut.tsx", R"(<tileset firstgid="9" name="cut" tilewidth="48" tileheight="48"><tile id="1"><properties>)");
    CTMXMapInfo* info = read(std::string(kTileset) + R"(<tileset source="cut.tsx"/>)" + layerXml("L", 2, 1, {1, 2}) +
                             R"(<objectgroup name="g"><object name="o"/></objectgroup>)");
    ASSERT_NE(info, nullptr);
    // If the tile's unfinished state leaked into the map, the layer or the group after it could be
    // lost or misfiled.
    EXPECT_EQ(info->getLayers()->count(), 1u);
    EXPECT_EQ(info->getObjectGroups()->count(), 1u);
    EXPECT_NE(engine::lastError().find("could not be read"), std::string::npos);
}

}  // namespace
