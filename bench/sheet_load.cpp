// Loading every sprite sheet of one world, as the game scene does at a stage start (the
// common sheets and the world's own), beside a bare expat parse of the same property
// lists: reading the files and running the parser with empty handlers.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>
#include <vector>

#include "data/DBManager.h"
#include "data/ResourceManager.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace {

// Two benchmarks share this sheet list and Setup, and run once for each world. One asks the
// resource manager for a batch node per sheet, with the caches emptied outside the timing before
// each pass; the other only reads and parses the same files. The paths are built before the timed
// loops, so neither result includes that work.
std::vector<std::string> WorldSheets(int world) {
    std::vector<std::string> sheets = {"zwoptex/chr_1up.plist", "zwoptex/mob_jack.plist", "zwoptex/mob_ghost.plist",
                                       "zwoptex/itm_01.plist",  "zwoptex/fx_01.plist",    "zwoptex/fx_02.plist"};
    const std::vector<std::vector<std::string>> worlds = {
        {"mob_bigno", "mob_beast", "mob_firebreath", "mob_gud10", "bos_10"},
        {"mob_bigno", "mob_beast", "mob_firebreath", "mob_ninja", "mob_gud20", "bos_20"},
        {"mob_bigno", "mob_beast", "mob_firebreath", "mob_ninja", "mob_sumo", "mob_gud30", "bos_30"},
        {"mob_bigno", "mob_beast", "mob_ninja", "mob_fireball", "mob_gud40", "mob_gud40fire", "bos_40"},
        {"mob_dash", "mob_owl", "mob_gud50", "bos_50"},
    };
    // Worlds count from 1 while the rows count from 0, and nothing checks the range, so world must
    // be 1 to 5. World 1 takes row 0 and yields 11 paths, the six common ones first.
    for (const std::string& base : worlds[static_cast<std::size_t>(world - 1)])
        sheets.push_back("zwoptex/" + base + ".plist");
    return sheets;
}

// Runs before the timed loop, so parsing these two databases is not counted. The library may call
// a benchmark function several times while it settles the iteration count, so this has to stand
// being repeated.
void Setup() {
    engine::Director::shared().reset();
    engine::FileSystem::shared().setDataRoot(TANDREL_CONTENT_DIR);
    CDBManager::GetSingleton()->LoadAnimationDBXML("animationdb.xml");
    CDBManager::GetSingleton()->LoadEffectDBXML("effectdb.xml");
}

void BM_LoadWorldSheets(benchmark::State& state) {
    Setup();
    const std::vector<std::string> sheets = WorldSheets(static_cast<int>(state.range(0)));
    CResourceManager* resources = CResourceManager::GetSingleton();
    for (auto _ : state) {
        // Each pass starts as after a stage's teardown: no sheets, frames or pictures.
        state.PauseTiming();
        resources->RemoveResource();
        engine::TextureCache::shared().removeAllTextures();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
        for (const std::string& path : sheets) {
            // The request for the node is what triggers the load, and a null result ends the run
            // with the failing path in the message.
            if (resources->GetBatchNode(path.c_str()) == nullptr) {
                state.SkipWithError(("sheet did not load: " + path).c_str());
                return;
            }
        }
        // Unlike the drain above, this one is timed, so releasing the load's temporaries is part
        // of the result.
        engine::AutoreleasePool::shared().drain();
    }
    // Leaves no sheets, frames or pictures behind for the next world's run.
    CResourceManager::DestroySingleton();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
}
BENCHMARK(BM_LoadWorldSheets)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

void BM_BareExpatParse(benchmark::State& state) {
    Setup();
    const std::vector<std::string> sheets = WorldSheets(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const std::string& path : sheets) {
            // Declared inside the loop, so every file pays for its own buffer.
            std::string text;
            if (!engine::FileSystem::shared().readFile(path, text)) {
                state.SkipWithError(("sheet missing: " + path).c_str());
                return;
            }
            XML_Parser parser = XML_ParserCreate("UTF-8");
            XML_SetElementHandler(
                parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
            XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
            // The final 1 tells expat that this buffer is the whole document, which is why each
            // file gets a new parser.
            benchmark::DoNotOptimize(XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1));
            XML_ParserFree(parser);
        }
    }
}
BENCHMARK(BM_BareExpatParse)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
