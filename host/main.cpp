// The desktop program: reads the command line and the replay script, then runs the host.
#include <cstdio>
#include <string>

#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/View.h"
#include "host/Host.h"

namespace {

// Until the game's entry points exist: the engine alone on the surface.
void surfaceCreated(int width, int height) {
    engine::View::shared().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    engine::Director::shared().setView(&engine::View::shared());
}
void stepFrame() { engine::Director::shared().mainLoop(); }
void enterBackground() { engine::Director::shared().stopAnimation(); }
void enterForeground() { engine::Director::shared().startAnimation(); }
void closeApp() { engine::Director::shared().end(); }

}  // namespace

int main(int argc, char** argv) {
    host::Options options;
    std::string error;
    if (!host::parseOptions(argc - 1, argv + 1, options, error)) {
        std::fprintf(stderr, "tandrel: %s\n%s", error.c_str(), host::usageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(host::usageText().c_str(), stdout);
        return 0;
    }
    host::ReplayScript script;
    if (!options.input.empty() && !script.load(options.input, error)) {
        std::fprintf(stderr, "tandrel: %s\n", error.c_str());
        return 2;
    }
    if (options.data.empty()) options.data = TANDREL_CONTENT_DIR;

    host::GameEntries entries;
    entries.surfaceCreated = surfaceCreated;
    entries.stepFrame = stepFrame;
    entries.enterBackground = enterBackground;
    entries.enterForeground = enterForeground;
    entries.closeApp = closeApp;
    host::Host app(options, entries, std::move(script));
    return app.run();
}
