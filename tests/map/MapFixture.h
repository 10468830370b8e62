/*
 * Builds small TMX maps as text and sets up the engine state needed to load them. The string
 * helpers work in a chain: cell numbers become bytes, optionally compressed, then base64 inside a
 * layer element, and mapXml wraps the result into a document. MapTest gives each test its own data
 * root with the tilesets copied in, and write puts a map there and returns the path to load it by.
 * PlayFieldMapTest adds a running scene with an empty view layer and clears the shared managers
 * afterwards.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/BasicLayer.h"
#include "core/BasicScene.h"
#include "core/GameManager.h"
#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "map/MapManager.h"
#include "tests/engine/TempDir.h"
#include "tests/support/EngineFixture.h"

namespace maptest {

// A 14 x 14 map of 48-pixel tiles (672 pixels high) unless the test says otherwise.
inline const char* const kMapAttrs =
    R"(version="1.0" orientation="orthogonal" width="14" height="14" tilewidth="48" tileheight="48")";
// The generated tileset picture: 8 tiles of 48 x 48 in 4 columns, margin 1, spacing 2 (200 x 100).
inline const char* const kTileset =
    R"(<tileset firstgid="1" name="tiles" tilewidth="48" tileheight="48" spacing="2" margin="1">)"
    R"(<image source="tiles.png"/></tileset>)";

// The attrs string replaces the default attributes as a whole, so a caller that changes one of
// them has to supply them all.
inline std::string mapXml(const std::string& body, const std::string& attrs = kMapAttrs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map " + attrs + ">\n" + body + "\n</map>\n";
}

// Each cell becomes four bytes, lowest byte first, whatever the byte order of the machine: gid 1
// gives 01 00 00 00.
inline std::string gidBytes(const std::vector<uint32_t>& gids) {
    std::string raw;
    for (uint32_t g : gids)
        for (int k = 0; k < 4; ++k) raw += static_cast<char>((g >> (8 * k)) & 0xff);
    return raw;
}

inline std::string base64(const std::string& raw) {
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < raw.size(); i += 3) {
        // The casts to unsigned char matter for bytes of 0x80 and above, which could otherwise
        // extend their sign into the neighbouring bits.
        unsigned v = static_cast<unsigned char>(raw[i]) << 16 | static_cast<unsigned char>(raw[i + 1]) << 8 |
                     static_cast<unsigned char>(raw[i + 2]);
        for (int k = 3; k >= 0; --k) out += kAlphabet[(v >> (6 * k)) & 63];
    }
    // One or two bytes can remain after the groups of three. One byte gives two characters and
    // "==", two bytes give three and "=". A single gid of four bytes therefore ends up as eight
    // characters, the last two being "==".
    if (i + 1 == raw.size()) {
        unsigned v = static_cast<unsigned char>(raw[i]) << 16;
        out += std::string{kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63]} + "==";
    } else if (i + 2 == raw.size()) {
        unsigned v = static_cast<unsigned char>(raw[i]) << 16 | static_cast<unsigned char>(raw[i + 1]) << 8;
        out += std::string{kAlphabet[v >> 18], kAlphabet[(v >> 12) & 63], kAlphabet[(v >> 6) & 63]} + "=";
    }
    return out;
}

// windowBits 15 + 16 writes a gzip stream, 15 a zlib one.
inline std::string deflated(const std::string& raw, int windowBits) {
    z_stream zs{};
    deflateInit2(&zs, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The buffer is made large enough for the whole result, since deflate is called just once with
    // Z_FINISH. It is cut to the bytes really written afterwards.
    std::string out(deflateBound(&zs, raw.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    zs.avail_in = static_cast<uInt>(raw.size());
    zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}
inline std::string gzip(const std::string& raw) { return deflated(raw, 15 + 16); }
inline std::string zlib(const std::string& raw) { return deflated(raw, 15); }

// A layer element with base64 (optionally gzip) data of the given cells.
inline std::string layerXml(const std::string& name, int w, int h, const std::vector<uint32_t>& gids,
                            bool gzipped = false, const std::string& extra = "") {
    std::string raw = gidBytes(gids);
    std::string data = gzipped ? R"(<data encoding="base64" compression="gzip">)" : R"(<data encoding="base64">)";
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"" +
           extra + ">" + data + "\n   " + base64(gzipped ? gzip(raw) : raw) + "\n  </data></layer>";
}

// Maps written into a fresh data root that also holds the generated test tilesets.
class MapTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& fs = engine::FileSystem::shared();
        // The pictures must be read before setDataRoot below, because map_tests/ is found under
        // the previous root and not in the temporary directory.
        for (const char* name : {"tiles.png", "tiles_b.png", "tiles_b.tsx"}) {
            std::string bytes;
            ASSERT_TRUE(fs.readFile(std::string("map_tests/") + name, bytes)) << name;
            m_dir.write(std::string("maps/") + name, bytes);
        }
        fs.setDataRoot(m_dir.path());
        // The counters start from zero for each test, so errors counted during setup or by earlier
        // tests do not show up in it.
        engine::resetErrorCount();
        engine::resetAssertionCount();
    }
    void TearDown() override {
        // Autoreleased objects go while the engine fixture is still up, before the base class
        // takes it down.
        engine::AutoreleasePool::shared().drain();
        EngineTest::TearDown();
    }
    // Writes maps/<name> and returns its data path.
    std::string write(const std::string& name, const std::string& content) {
        m_dir.write("maps/" + name, content);
        return "maps/" + name;
    }
    TempDir m_dir;
};

// A map test whose running scene has an empty play field (the view layer) for the map
// manager to fill; the managers it uses are fresh afterwards.
class PlayFieldMapTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        auto* scene = new CBasicScene();
        auto* view = new CBasicLayer();
        scene->addChild(view, 0, TAG_VIEW_LAYER);
        // The scene holds the layer from here on, so the reference from new is given up. The scene
        // itself is handed to runScene and released in the same way.
        view->release();
        runScene(scene);
        scene->release();
    }
    void TearDown() override {
        // The order matters: the running scene goes first, then the objects waiting in the pool,
        // and the managers last, so that nodes are not left behind by managers that are already
        // gone.
        engine::Director::shared().reset();
        engine::AutoreleasePool::shared().drain();
        CMapManager::DestroySingleton();
        CGameManager::DestroySingleton();
        MapTest::TearDown();
    }
};

inline std::vector<uint32_t> filled(size_t n, uint32_t gid) { return std::vector<uint32_t>(n, gid); }

}  // namespace maptest
