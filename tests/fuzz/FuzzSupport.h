#pragma once
// Shared by the fuzz targets: a scratch data root over the generated content, invariant
// checks that stop the run with a message, and the per-input clean-up.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/FileSystem.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace fuzz {

// Where check failures go: a copy of stderr taken before libFuzzer closes it
// (-close_fd_mask=2 keeps the readers' error lines out of the run's output).
inline int& reportFd() {
    static int fd = 2;
    return fd;
}

#define FUZZ_CHECK(cond, ...)                                                                        \
    do {                                                                                             \
        if (!(cond)) {                                                                               \
            dprintf(fuzz::reportFd(), "invariant broken at %s:%d: %s: ", __FILE__, __LINE__, #cond); \
            dprintf(fuzz::reportFd(), __VA_ARGS__);                                                  \
            dprintf(fuzz::reportFd(), "\n");                                                         \
            std::abort();                                                                            \
        }                                                                                            \
    } while (0)

inline std::string contentDir() {
    const char* env = std::getenv("TANDREL_CONTENT_DIR");
    return env && *env ? env : TANDREL_CONTENT_DIR;
}

// A fresh folder under $TMPDIR for this process; left behind on purpose when a run
// stops, so a finding can be looked at with the files it read.
inline const std::string& scratchDir() {
    static const std::string dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string templ = std::string(base && *base ? base : "/tmp") + "/tandrel-fuzz-XXXXXX";
        if (!mkdtemp(&templ[0])) std::abort();
        return templ;
    }();
    return dir;
}

inline void makeFolder(const std::string& relative) { ::mkdir((scratchDir() + "/" + relative).c_str(), 0755); }

// Links content/<from> as <to> inside the scratch root.
inline void linkContent(const std::string& from, const std::string& to) {
    if (::symlink((contentDir() + "/" + from).c_str(), (scratchDir() + "/" + to).c_str()) != 0) {
        dprintf(reportFd(), "cannot link %s\n", from.c_str());
        std::abort();
    }
}

inline void writeFile(const std::string& relative, const unsigned char* data, size_t size) {
    std::FILE* f = std::fopen((scratchDir() + "/" + relative).c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

// Keeps a copy of stderr for the checks and makes the scratch folder the data root.
inline void setUp() {
    reportFd() = ::dup(2);
    engine::FileSystem::shared().setDataRoot(scratchDir());
}

// After each input: nothing may stay behind into the next one.
inline void cleanUp() {
    engine::AutoreleasePool::shared().drain();
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    engine::TextureCache::shared().removeAllTextures();
    engine::AutoreleasePool::shared().drain();
}

}  // namespace fuzz
