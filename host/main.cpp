// The desktop program: reads the command line and the replay script, then runs the host.
#include <cstdio>
#include <string>

#include "core/Entry.h"
#include "core/NativeMethods.h"
#include "host/Host.h"

namespace {

// The activity's native method, called as the activity would (neither argument is read).
void advertisementClosed() { Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(nullptr, nullptr); }
// As above, this wrapper and those below supply the two null arguments, leaving functions without
// parameters to put in the host's table.
void screenTurned() { Java_org_quillon_Tandrellite_TandrelLite_rotionView(nullptr, nullptr); }
void resumeGame() { Java_org_quillon_Tandrellite_TandrelLite_resumeGame(nullptr, nullptr); }
void openStore() { Java_org_quillon_Tandrellite_TandrelLite_openStore(nullptr, nullptr); }
void openGStore() { Java_org_quillon_Tandrellite_TandrelLite_openGStore(nullptr, nullptr); }
void openGameStart() { Java_org_quillon_Tandrellite_TandrelLite_openGameStart(nullptr, nullptr); }
void closeStore() { Java_org_quillon_Tandrellite_TandrelLite_closeStore(nullptr, nullptr); }
// The pack codes the store asks for, to the native the activity calls for each.
void packBought(int32_t code) {
    // Codes 4 to 7 each have their own native; with another code nothing is called.
    switch (code) {
        case 4: Java_org_quillon_Tandrellite_TandrelLite_getCoin20(nullptr, nullptr); break;
        case 5: Java_org_quillon_Tandrellite_TandrelLite_getCoin60(nullptr, nullptr); break;
        case 6: Java_org_quillon_Tandrellite_TandrelLite_getCoin150(nullptr, nullptr); break;
        case 7: Java_org_quillon_Tandrellite_TandrelLite_getCoin400(nullptr, nullptr); break;
        default: break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    host::Options options;
    std::string error;
    // Skips argv[0], the program's name. Bad options and an unreadable or malformed script both
    // end with status 2, before a Host exists.
    if (!host::parseOptions(argc - 1, argv + 1, options, error)) {
        std::fprintf(stderr, "tandrel: %s\n%s", error.c_str(), host::usageText().c_str());
        return 2;
    }
    // Help that was asked for goes to stdout with status 0, while the usage text after an error
    // goes to stderr. The script is not loaded yet, so a bad one cannot get in the way.
    if (options.help) {
        std::fputs(host::usageText().c_str(), stdout);
        return 0;
    }
    host::ReplayScript script;
    // Without an input path load is skipped and the script stays empty, which is not an error.
    if (!options.input.empty() && !script.load(options.input, error)) {
        std::fprintf(stderr, "tandrel: %s\n", error.c_str());
        return 2;
    }
    // Filled in before the Host is built, as the options are handed to its constructor.
    if (options.data.empty()) options.data = TANDREL_CONTENT_DIR;

    // The game's functions are passed to the host through this table, so a new entry has to be
    // assigned here before `app` is constructed.
    host::GameEntries entries;
    entries.surfaceCreated = tandrel_surface_created;
    entries.stepFrame = tandrel_step_frame;
    entries.enterBackground = tandrel_enter_background;
    entries.enterForeground = tandrel_enter_foreground;
    entries.closeApp = tandrel_close_app;
    entries.setActivityHandler = tandrel_set_activity_handler;
    entries.advertisementClosed = advertisementClosed;
    entries.screenTurned = screenTurned;
    entries.resumeGame = resumeGame;
    entries.openStore = openStore;
    entries.openGStore = openGStore;
    entries.openGameStart = openGameStart;
    entries.packBought = packBought;
    entries.closeStore = closeStore;
    entries.controlPoint = tandrel_control_point;
    // The script is moved from here and should not be read afterwards; what run returns becomes
    // the exit status.
    host::Host app(options, entries, std::move(script));
    return app.run();
}
