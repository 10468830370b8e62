#pragma once
#include <string>

namespace host {

// What the command line asks of the host.
struct Options {
    bool headless = false;     // offscreen surface, fixed-step clock
    unsigned long frames = 0;  // stop after this many frames; 0: until the window closes
    std::string screenshot;    // PNG of the last frame
    std::string input;         // replay script
    bool seeded = false;
    long seed = 0;
    std::string data;  // content tree; "" for the build's own
    int width = 640, height = 960;
    bool fixedStep = false;
    bool help = false;
};

// Reads the arguments after the program name. False, with the reason in `error`,
// for an unknown option, a missing or malformed value, or --headless without --frames.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
std::string usageText();

}  // namespace host
