// Loading one stage map end to end: read the file, parse it, decode and inflate the tile
// data, load the tileset picture and build the node with its layer quads.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "map/TMXTiledMap.h"

static void BM_LoadStageMap(benchmark::State& state) {
    auto& d = engine::Director::shared();
    d.reset();
    engine::FileSystem::shared().setDataRoot(TANDREL_CONTENT_DIR);
    for (auto _ : state) {
        // The picture is looked up again each time, as after the texture cache is emptied.
        engine::TextureCache::shared().removeAllTextures();
        CTMXTiledMap* map = CTMXTiledMap::tiledMapWithTMXFile("map_tests/gzip.tmx");
        if (!map) {
            state.SkipWithError("map_tests/gzip.tmx did not load");
            break;
        }
        benchmark::DoNotOptimize(map->childrenCount());
        engine::AutoreleasePool::shared().drain();
    }
    d.reset();
}
BENCHMARK(BM_LoadStageMap)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
