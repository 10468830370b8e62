/*
 * Turns the command-line arguments into an Options value in one pass, left to right, stopping at
 * the first bad argument with a message for the caller. Numbers and sizes go through two strict
 * helpers that accept a text only when all of it parses. The one rule that spans two options is
 * checked after the pass, so their order does not matter.
 */
#include "host/Options.h"

#include <cerrno>
#include <cstdlib>

namespace host {
namespace {

const int kMaxSide = 8192;

bool parseWhole(const std::string& s, long long& out) {
    // strtoll would leave end on the terminator for an empty text and so pass it as 0.
    if (s.empty()) return false;
    // strtoll sets errno on overflow but does not clear it on success, so a stale value would
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

// Splits at the first 'x': "640x960" gives 640 and 960, while "640x960x2" fails because "960x2" is
// not a whole number. w and h change only on success.
bool parseSize(const std::string& s, int& w, int& h) {
    const std::size_t x = s.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    const std::string ws = s.substr(0, x), hs = s.substr(x + 1);
    if (ws.empty() || hs.empty() || ws[0] == '+' || hs[0] == '+' || !parseWhole(ws, a) || !parseWhole(hs, b))
        return false;
    // Checked while still long long, so a huge value cannot wrap into range when narrowed to int.
    if (a < 1 || b < 1 || a > kMaxSide || b > kMaxSide) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

std::string usageText() {
    return "usage: tandrel [options]\n"
           "  --headless          draw offscreen, no display needed (needs --frames; fixed-step clock)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write the last frame to FILE as a PNG\n"
           "  --input FILE        replay the touches and keys of a script (see the README)\n"
           "  --seed S            seed the random generators with the integer S\n"
           "  --data DIR          read the content from DIR (default: the build's content folder)\n"
           "  --size WxH          surface size in points (default 640x960)\n"
           "  --fixed-step        advance the clock exactly 1/60 s a frame\n"
           "  --help              show this text\n";
}

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    out = Options();
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        auto value = [&](std::string& v) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = arg + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option. Whatever comes next
            // is taken, even a text that starts with "--".
            v = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--fixed-step") {
            out.fixedStep = true;
        } else if (arg == "--help") {
            out.help = true;
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            long long n = 0;
            // An empty v is fine here: v[0] is then the terminator, and parseWhole refuses it.
            if (v[0] == '+' || !parseWhole(v, n) || n < 1) {
                error = "--frames needs a whole number of at least 1, not \"" + v + "\"";
                return false;
            }
            out.frames = static_cast<unsigned long>(n);
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            long long n = 0;
            if (!parseWhole(v, n)) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return false;
            }
            // Tells "--seed 0" from no seed at all, as seed is 0 in both cases.
            out.seeded = true;
            out.seed = static_cast<long>(n);
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.width, out.height)) {
                error = "--size needs WIDTHxHEIGHT, each 1 to 8192, not \"" + v + "\"";
                return false;
            }
        } else if (arg == "--screenshot" || arg == "--input" || arg == "--data") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = arg + " needs a file or folder name";
                return false;
            }
            (arg == "--screenshot" ? out.screenshot : arg == "--input" ? out.input : out.data) = v;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    // frames is 0 only when --frames was not given, since the loop refuses values below 1.
    if (out.headless && out.frames == 0 && !out.help) {
        error = "--headless needs --frames";
        return false;
    }
    return true;
}

}  // namespace host
