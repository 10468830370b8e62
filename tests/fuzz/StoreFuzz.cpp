// The settings store over any bytes as its file, in a folder it may write: the open ends
// with the file in use (a damaged one moved aside first), values written read back, after
// a reopen too, and the reopen reports nothing; a file moved aside keeps its bytes, and
// an earlier damaged copy is never replaced.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

const char kEarlier[] = "an earlier damaged copy";

std::string path(const char* name) { return fuzz::scratchDir() + "/" + name; }

std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& file) { return ::access(file.c_str(), F_OK) == 0; }

// Keys the game uses (a few of them in the seed files), and the empty one.
const char* const kKeys[] = {"tandrelCoinNumber", "S1S", "S300S", "current_stage", ""};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Settings& store = engine::Settings::shared();
    const std::string db = path("store.db");
    for (const char* name : {"store.db", "store.db-journal", "store.db.corrupt", "store.db.corrupt.2"})
        ::unlink(path(name).c_str());
    fuzz::writeFile("store.db.corrupt", reinterpret_cast<const unsigned char*>(kEarlier), sizeof kEarlier - 1);
    fuzz::writeFile("store.db", data, size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const bool opened = store.open(db);
    FUZZ_CHECK(opened && store.isOpen(), "the store did not end up in its file (in memory: %d)", store.inMemory());
    const bool setAside = exists(path("store.db.corrupt.2"));
    if (setAside) FUZZ_CHECK(contents(path("store.db.corrupt.2")) == bytes, "the file moved aside lost its bytes");
    FUZZ_CHECK(contents(path("store.db.corrupt")) == kEarlier, "an earlier damaged copy was changed");

    for (const char* key : kKeys) store.getInt(key, -1);
    int value = static_cast<int>(size);
    for (const char* key : kKeys) {
        FUZZ_CHECK(store.setInt(key, value), "writing '%s' failed", key);
        FUZZ_CHECK(store.getInt(key, -1) == value, "'%s' did not read back", key);
        ++value;
    }
    {
        const engine::Settings::Batch together;
        store.setInt("tandrelMonth", 12);
        store.setInt("tandrelDay", 31);
        FUZZ_CHECK(!together.failed(), "a group of writes failed");
    }

    store.close();
    engine::resetErrorCount();
    FUZZ_CHECK(store.open(db) && store.isOpen(), "the reopen did not use the file");
    FUZZ_CHECK(engine::errorCount() == 0, "the reopen reported: %s", engine::lastError().c_str());
    value = static_cast<int>(size);
    for (const char* key : kKeys) {
        FUZZ_CHECK(store.getInt(key, -1) == value, "'%s' was not kept", key);
        ++value;
    }
    FUZZ_CHECK(store.getInt("tandrelMonth") == 12 && store.getInt("tandrelDay") == 31, "the group was not kept");
    store.close();
    if (setAside) FUZZ_CHECK(contents(path("store.db.corrupt.2")) == bytes, "the file moved aside changed");
    FUZZ_CHECK(contents(path("store.db.corrupt")) == kEarlier, "an earlier damaged copy was changed");
    FUZZ_CHECK(!exists(path("store.db.corrupt.3")), "the store was moved aside twice");
    return 0;
}
