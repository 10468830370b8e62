// The host's replay-script parser: a script reads whole, in frame order, with every
// event in range and written back the same, or not at all with the line that is wrong.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "host/ReplayScript.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Writes an event in the form parseLine reads: a touch down at frame 30, position 10, 10, with
// finger 0 becomes "30 down 10 10 0".
std::string lineOf(const host::ReplayEvent& e) {
    using Kind = host::ReplayEvent::Kind;
    // The longest line is a touch, with a frame of up to 20 digits, a word, two %.9g numbers and
    // an int; that stays well below 128, so snprintf cuts nothing off.
    char buf[128];
    if (e.kind == Kind::Back || e.kind == Kind::Menu) {
        std::snprintf(buf, sizeof buf, "%lu key %s", e.frame, e.kind == Kind::Back ? "back" : "menu");
    } else if (e.kind == Kind::StoreCancel) {
        std::snprintf(buf, sizeof buf, "%lu store cancel", e.frame);
    } else if (e.kind == Kind::Yes || e.kind == Kind::No) {
        std::snprintf(buf, sizeof buf, "%lu answer %s", e.frame, e.kind == Kind::Yes ? "yes" : "no");
    } else {
        const char* what = e.kind == Kind::Down ? "down" : e.kind == Kind::Move ? "move" : "up";
        // Nine significant digits bring a float back to the same value, which the exact comparison
        // in same() depends on; six would not be enough.
        std::snprintf(buf, sizeof buf, "%lu %s %.9g %.9g %d", e.frame, what, e.x, e.y, e.finger);
    }
    return buf;
}

// Compares positions without tolerance. Lines for keys, answers and store cancel carry no position
// or finger, so those fields must come out equal without having been written.
bool same(const host::ReplayEvent& a, const host::ReplayEvent& b) {
    return a.frame == b.frame && a.kind == b.kind && a.x == b.x && a.y == b.y && a.finger == b.finger;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::ReplayScript script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        // An empty or short message fails this check rather than throwing, as compare takes just
        // the characters that are there.
        FUZZ_CHECK(error.compare(0, 5, "line ") == 0, "error without its line: '%s'", error.c_str());
        FUZZ_CHECK(script.events().empty(), "a failed parse kept %zu events", script.events().size());
        return 0;
    }
    // Frames count from 1 and may repeat: 30, 30, 31 passes, while 0 at the start or 30 after 31
    // stops the run.
    unsigned long previous = 1;
    for (const host::ReplayEvent& e : script.events()) {
        FUZZ_CHECK(e.frame >= previous, "frame %lu after %lu", e.frame, previous);
        previous = e.frame;
        FUZZ_CHECK(e.finger >= 0 && e.finger <= 9, "finger %d", e.finger);
        FUZZ_CHECK(std::isfinite(e.x) && std::isfinite(e.y) && e.x >= 0 && e.y >= 0 && e.x <= 1e6f && e.y <= 1e6f,
                   "position %g %g", e.x, e.y);
        host::ReplayEvent back;
        std::string why;
        const std::string line = lineOf(e);
        FUZZ_CHECK(
            host::ReplayScript::parseLine(line, back, why) == host::ReplayScript::LineKind::Event && same(back, e),
            "event written as '%s' reads otherwise (%s)", line.c_str(), why.c_str());
    }
    return 0;
}
