// Loading the five databases at launch, beside a bare expat parse of the same files (read
// and parsed with empty handlers): the difference is what building the records costs.
#include <benchmark/benchmark.h>
#include <expat.h>

#include <string>

#include "data/DBManager.h"
#include "engine/FileSystem.h"
#include "engine/Ref.h"

namespace {

// Times two routes through the same XML under one content root. The first builds a new CDBManager
// on every pass; the second reads the files named here and hands each to expat, whose handlers do
// nothing beyond counting start tags. File reading falls inside the timed loop in both.
const char* const kDatabases[] = {"sbdb.xml", "animationdb.xml", "effectdb.xml", "etcdb.xml", "bossdb.xml"};

void XMLCALL CountStart(void* user, const XML_Char*, const XML_Char**) { ++*static_cast<long*>(user); }
void XMLCALL IgnoreEnd(void*, const XML_Char*) {}
void XMLCALL IgnoreText(void*, const XML_Char*, int) {}

}  // namespace

static void BM_LoadFiveDatabases(benchmark::State& state) {
    engine::FileSystem::shared().setDataRoot(TANDREL_CONTENT_DIR);
    for (auto _ : state) {
        CDBManager db;
        db.LoadGameDatabases();
        // A null boss dictionary counts as a failed load and ends the run before the character
        // dictionary is dereferenced.
        if (db.GetBossDictionary() == nullptr) {
            state.SkipWithError("the databases did not load");
            break;
        }
        benchmark::DoNotOptimize(db.GetCharacterDictionary()->count());
        // No director loop runs here, so the pool is drained by hand; objects autoreleased during
        // a load would otherwise pile up across passes.
        engine::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_LoadFiveDatabases)->Unit(benchmark::kMicrosecond);

static void BM_BareExpatParseOfTheSameFiles(benchmark::State& state) {
    engine::FileSystem::shared().setDataRoot(TANDREL_CONTENT_DIR);
    std::string text;
    for (auto _ : state) {
        long elements = 0;
        for (const char* name : kDatabases) {
            if (!engine::FileSystem::shared().readFile(name, text)) {
                state.SkipWithError("a database file is missing");
                return;
            }
            XML_Parser parser = XML_ParserCreate("UTF-8");
            // CountStart casts this pointer back to long*, so it must point at a long that
            // outlives the parse.
            XML_SetUserData(parser, &elements);
            XML_SetElementHandler(parser, CountStart, IgnoreEnd);
            XML_SetCharacterDataHandler(parser, IgnoreText);
            XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1);
            XML_ParserFree(parser);
        }
        benchmark::DoNotOptimize(elements);
    }
}
BENCHMARK(BM_BareExpatParseOfTheSameFiles)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
