// The stage-map reader through the map node: whatever a file holds, the node it gives
// keeps the layer invariants, and the reader's own records keep theirs.
#include <cstddef>
#include <cstdint>

#include "engine/Containers.h"
#include "engine/SpriteBatchNode.h"
#include "map/TMXLayer.h"
#include "map/TMXTiledMap.h"
#include "map/TMXXMLParser.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// One relative path serves both writing and reading, because setUp makes the scratch folder the
// data root.
const char* const kInput = "TileMaps/input.tmx";

// The input sits among the stage maps' pictures and the reader tests' tilesets, with the
// editor-style tilesets in the sibling folder, so the seeds' references all resolve.
void setUpRoot() {
    // The folder must exist before the links are made in it, or symlink fails and the run aborts.
    fuzz::makeFolder("TileMaps");
    fuzz::linkContent("TileMaps/stage_tiles.png", "TileMaps/stage_tiles.png");
    for (const char* name : {"tiles.png", "tiles_b.png", "tiles_b.tsx"})
        fuzz::linkContent(std::string("map_tests/") + name, std::string("TileMaps/") + name);
    fuzz::linkContent("tiled_tests/tilesets", "tilesets");
}

// Each side is converted before multiplying, so the count is exact: 4097 x 4097 gives 16785409,
// which a float product would round.
size_t cellsOf(const engine::Size& size) { return static_cast<size_t>(size.width) * static_cast<size_t>(size.height); }

void checkRecords(CTMXMapInfo* info) {
    for (size_t i = 0; i < info->getLayers()->count(); ++i) {
        // The cast is unchecked and relies on the layer list holding nothing but CTMXLayerInfo
        // objects.
        auto* layer = static_cast<CTMXLayerInfo*>(info->getLayers()->objectAt(i));
        const engine::Size size = layer->getLayerSize();
        // Comes before cellsOf, since converting a negative floating-point size to size_t has no
        // defined result.
        FUZZ_CHECK(size.width >= 0 && size.height >= 0, "layer %zu size %g x %g", i, size.width, size.height);
        FUZZ_CHECK(layer->getTiles().size() == cellsOf(size), "layer '%s': %zu cells for %g x %g",
                   layer->getName().c_str(), layer->getTiles().size(), size.width, size.height);
    }
}

// Each child of the map has to be a layer, so a map that gains another kind of child needs this
// check changed with it.
void checkNode(CTMXTiledMap* map) {
    for (engine::Node* child : map->children()) {
        auto* layer = dynamic_cast<CTMXLayer*>(child);
        FUZZ_CHECK(layer, "a map child that is no layer");
        const engine::Size size = layer->getLayerSize();
        const std::vector<uint32_t>& tiles = layer->getTiles();
        FUZZ_CHECK(tiles.size() == cellsOf(size), "layer '%s': %zu cells for %g x %g", layer->getLayerName().c_str(),
                   tiles.size(), size.width, size.height);
        // May be null, which is accepted as long as all the layer's cells are empty.
        CTMXTilesetInfo* tileset = layer->getTileSet();
        size_t filled = 0;
        for (uint32_t gid : tiles) {
            if (gid == 0) continue;
            ++filled;
            FUZZ_CHECK(tileset, "layer '%s' keeps GID %u without a tileset", layer->getLayerName().c_str(), gid);
            const uint32_t first = tileset->getFirstGid();
            // The first test keeps the unsigned subtraction from wrapping. With first GID 5 and 4
            // tiles, 5 to 8 pass, while 9 gives a difference of 4 and fails.
            FUZZ_CHECK(gid >= first && gid - first < tileset->tileCount(),
                       "layer '%s' keeps GID %u outside tileset '%s' (first %u, %u tiles)",
                       layer->getLayerName().c_str(), gid, tileset->getName().c_str(), first, tileset->tileCount());
        }
        // One quad per non-empty cell: tiles 0, 5, 0, 6 need two quads. An entirely empty layer
        // must still have an atlas, with none in it.
        FUZZ_CHECK(layer->textureAtlas() && layer->textureAtlas()->totalQuads() == filled,
                   "layer '%s': %u quads for %zu non-empty cells", layer->getLayerName().c_str(),
                   layer->textureAtlas() ? layer->textureAtlas()->totalQuads() : 0u, filled);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    setUpRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(kInput, data, size);
    // The reader's records are checked on their own first, then the node built from the same file.
    // Either call may give null, which is accepted as a refusal, and the two results are not
    // compared.
    if (CTMXMapInfo* info = CTMXMapInfo::formatWithTMXFile(kInput)) checkRecords(info);
    // Empties the pool and the caches between the passes, so the map node loads its textures
    // afresh instead of finding those of the first pass.
    fuzz::cleanUp();
    if (CTMXTiledMap* map = CTMXTiledMap::tiledMapWithTMXFile(kInput)) checkNode(map);
    fuzz::cleanUp();
    return 0;
}
