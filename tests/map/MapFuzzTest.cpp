// Damaged variants of the generated maps (truncated, bit-flipped, oversized, odd numbers)
// never crash or hang the reader, and whatever loads keeps the layer invariants.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "map/TMXLayer.h"
#include "map/TMXObjectGroup.h"
#include "map/TMXTiledMap.h"
#include "map/TMXXMLParser.h"
#include "tests/map/MapFixture.h"

using namespace maptest;

namespace {

// Feeds randomly damaged map and tileset text to the tiled-map loader and checks the structure of
// each map that still loads. The test first loads the intact maps as a baseline, then repeatedly
// passes one of them through mutate, writes the result to a file and hands the path to
// loadAndCheck, which reports whether it loaded. All random choices draw from one generator with a
// constant seed, so a rerun of the same build repeats the variants, while one added or removed
// draw changes those that follow.
class MapFuzzTest : public MapTest {
protected:
    std::string mutate(const std::string& original) {
        std::string s = original;
        // Gives an index from 0 to n - 1, or 0 for n == 0; without that test n - 1 would wrap to
        // the largest size_t and the index could be anything.
        auto pick = [&](size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(m_rng); };
        // The text of the first data element, when there is one.
        size_t dataAt = s.find("<data"), dataEnd = std::string::npos;
        // dataAt moves from the tag name to the bracket that ends the start tag, so attributes of
        // the data element stay out of the range.
        if (dataAt != std::string::npos && (dataAt = s.find('>', dataAt)) != std::string::npos) {
            ++dataAt;
            dataEnd = s.find("</data>", dataAt);
        }
        // At least one character is required, so the ranges the last two cases pass to pick are
        // not empty. Without tile data the draw stops at 4 and those cases are not reached.
        const bool hasData = dataEnd != std::string::npos && dataEnd > dataAt;
        switch (pick(hasData ? 7 : 5)) {
            case 0:  // truncated anywhere
                s.resize(pick(s.size()));
                break;
            case 1:  // a few flipped bits
                for (size_t n = 1 + pick(8); n > 0 && !s.empty(); --n)
                    s[pick(s.size())] ^= static_cast<char>(1 << pick(8));
                break;
            case 2: {  // a slice repeated many times: oversized text, data or element lists
                // With a at most size - 1 the slice stays inside the text and has 1 to 400
                // characters; 201 copies of 400 make a burst of 80,400.
                size_t a = pick(s.size()), len = 1 + pick(std::min<size_t>(400, s.size() - a));
                std::string slice = s.substr(a, len), burst;
                for (size_t k = 2 + pick(200); k > 0; --k) burst += slice;
                s.insert(pick(s.size()), burst);
                break;
            }
            case 3: {  // a number replaced by an extreme one
                static const char* const kNumbers[] = {
                    "99999999999999999999", "-1",      "-2147483648", "1e309", "nan", "0",
                    "4294967297",           "1048577", "-0.5",        "inf"};
                std::vector<size_t> starts;
                // A value counts as a number when a digit or minus follows a quote. Saving the
                // position after the quote keeps the quotes in place, so width="48" can become
                // width="nan".
                for (size_t i = 0; i < s.size(); ++i)
                    if (s[i] == '"' && i + 1 < s.size() &&
                        (isdigit(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '-'))
                        starts.push_back(i + 1);
                if (starts.empty()) break;
                size_t at = starts[pick(starts.size())], end = s.find('"', at);
                s.replace(at, end - at, kNumbers[pick(sizeof kNumbers / sizeof *kNumbers)]);
                break;
            }
            case 4: {  // markup characters or raw bytes dropped in
                static const char kMarks[] = "<>=\"&/;! \n\x80\xff\x01";
                for (size_t n = 1 + pick(6); n > 0; --n) s.insert(pick(s.size()), 1, kMarks[pick(sizeof kMarks - 1)]);
                break;
            }
            case 5: {  // tile data damaged but still well-formed: other letters, padding, blanks
                static const char kText[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/= \n*";
                // Characters are overwritten, not inserted, so dataEnd stays valid for each round,
                // and none of them is an angle bracket or ampersand, which could turn data into
                // markup.
                for (size_t n = 1 + pick(4); n > 0; --n)
                    s[dataAt + pick(dataEnd - dataAt)] = kText[pick(sizeof kText - 1)];
                break;
            }
            default: {  // tile data cut short or grown
                // a + len never passes dataEnd: with 10 characters of data and a 6 past dataAt,
                // len is 1 to 4.
                size_t a = dataAt + pick(dataEnd - dataAt), len = 1 + pick(dataEnd - a);
                if (pick(2)) s.erase(a, len);
                else
                    for (size_t k = 1 + pick(300); k > 0; --k) s.insert(a, s.substr(a, len));
                break;
            }
        }
        return s;
    }

    // Loads the file; checks what a loaded map must hold. True when it loaded.
    bool loadAndCheck(const std::string& path) {
        CTMXTiledMap* map = CTMXTiledMap::tiledMapWithTMXFile(path);
        if (!map) return false;
        for (engine::Node* child : map->children()) {
            auto* layer = dynamic_cast<CTMXLayer*>(child);
            // ASSERT macros need a void function, so the checks here are EXPECT, with a continue
            // where the pointer would be null.
            EXPECT_NE(layer, nullptr);
            if (!layer) continue;
            const engine::Size size = layer->getLayerSize();
            const std::vector<uint32_t>& tiles = layer->getTiles();
            EXPECT_EQ(tiles.size(), static_cast<size_t>(size.width * size.height));
            // Each non-empty tile has one entry here and one quad in the atlas; the strictly
            // rising order checked below also rules out duplicates.
            const std::vector<int>& list = layer->atlasIndexArray();
            EXPECT_EQ(layer->textureAtlas()->totalQuads(), list.size());
            size_t nonEmpty = 0;
            for (uint32_t g : tiles) {
                if (g == 0) continue;
                ++nonEmpty;
                EXPECT_GE(g, layer->getTileSet()->getFirstGid());
                // With first GID 9 and 8 tiles, 9 to 16 pass.
                EXPECT_LT(g - layer->getTileSet()->getFirstGid(), layer->getTileSet()->tileCount());
            }
            EXPECT_EQ(nonEmpty, list.size());
            for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1], list[i]);
        }
        for (engine::Ref* g : *map->getObjectGroups())
            for (engine::Ref* o : *static_cast<CTMXObjectGroup*>(g)->getObjects()) {
                EXPECT_NE(engine::stringForKey(static_cast<engine::Dictionary*>(o), "x"), nullptr);
                EXPECT_NE(engine::stringForKey(static_cast<engine::Dictionary*>(o), "y"), nullptr);
            }
        engine::AutoreleasePool::shared().drain();
        return true;
    }

    std::string original(const std::string& name) {
        std::string bytes;
        EXPECT_TRUE(engine::FileSystem::shared().readFile("maps/" + name, bytes)) << name;
        return bytes;
    }

    std::mt19937 m_rng{20240613u};
};

TEST_F(MapFuzzTest, DamagedMapsNeverCrash) {
    // The generated maps, copied beside the tilesets in the fixture's data root.
    auto& fs = engine::FileSystem::shared();
    const std::string root = fs.dataRoot();
    fs.setDataRoot(testsupport::contentDir());
    std::vector<std::string> maps;
    for (const char* name : {"gzip.tmx", "base64.tmx", "external.tmx", "plain.tmx"}) {
        std::string bytes;
        ASSERT_TRUE(fs.readFile(std::string("map_tests/") + name, bytes));
        maps.push_back(bytes);
    }
    // Put back before the first load, so that the map and its tilesets are looked for below the
    // fixture's root again.
    fs.setDataRoot(root);
    // The undamaged maps must load, or a refused variant would say nothing about its damage.
    for (size_t i = 0; i < maps.size(); ++i) ASSERT_TRUE(loadAndCheck(write("orig.tmx", maps[i]))) << i;

    int loaded = 0, refused = 0;
    const int kPerMap = 90;
    for (size_t m = 0; m < maps.size(); ++m) {
        for (int v = 0; v < kPerMap; ++v) {
            SCOPED_TRACE(testing::Message() << "map " << m << " variant " << v);
            (loadAndCheck(write("fuzz.tmx", mutate(maps[m]))) ? loaded : refused)++;
        }
    }
    // The external tileset damaged under an intact map.
    const std::string tsx = original("tiles_b.tsx");
    const std::string external = write("ext.tmx", maps[2]);
    for (int v = 0; v < 60; ++v) {
        SCOPED_TRACE(testing::Message() << "tileset variant " << v);
        write("tiles_b.tsx", mutate(tsx));
        // Damage to the tileset must not cost the map, so a refusal fails here instead of being
        // counted as in the loop above.
        EXPECT_TRUE(loadAndCheck(external));
    }
    // Both outcomes were exercised.
    std::printf("fuzz: %d variants loaded, %d refused\n", loaded, refused);
    // Out of 4 x 90 = 360 variants at least 51 must fall on each side; a mutator grown too mild or
    // too harsh shows up here.
    EXPECT_GT(loaded, 50);
    EXPECT_GT(refused, 50);
}

}  // namespace
