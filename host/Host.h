#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Render.h"
#include "host/Options.h"
#include "host/ReplayScript.h"

union SDL_Event;

namespace host {

class MessageOverlay;
}  // namespace host
namespace engine {
class Texture;
}
namespace host {
class Renderer;
class Surface;

// The game's entry points, as the phone's activity and renderer would call them.
struct GameEntries {
    void (*surfaceCreated)(int width, int height) = nullptr;
    void (*stepFrame)() = nullptr;
    void (*enterBackground)() = nullptr;
    void (*enterForeground)() = nullptr;
    void (*closeApp)() = nullptr;
    // Without a Java VM the game names each call it makes into the activity to a handler
    // set here; the host answers the advertisement and the app end as the activity would.
    void (*setActivityHandler)(int32_t (*handler)(const char* method, int32_t argument)) = nullptr;
    // The activity's word that its advertisement has closed.
    void (*advertisementClosed)() = nullptr;
    // The activity's word that the screen has turned (after the game asked for it).
    void (*screenTurned)() = nullptr;
    // What the activity calls when its alerts are answered: go on as before; open the
    // title's credit store; go to the title and open the store there; start a new game.
    void (*resumeGame)() = nullptr;
    void (*openStore)() = nullptr;
    void (*openGStore)() = nullptr;
    void (*openGameStart)() = nullptr;
    // What the platform store calls: a credit pack bought (the activity's pack code 4-7:
    // 20, 60, 150 or 400 credits), or the purchase given up, which closes the store.
    void (*packBought)(int32_t code) = nullptr;
    void (*closeStore)() = nullptr;
    // Where the running game shows an on-screen control (0 A, 1 B, 2 the pad): its centre
    // in the game's window points (y up) and its touch radius; 0 when it shows none.
    int (*controlPoint)(int control, float* x, float* y, float* reach) = nullptr;
};

// One of the activity's alerts: the call that asks for it, what it says, and the game's
// entry each answer calls.
struct ActivityAlert {
    using Entry = void (*GameEntries::*)();
    const char* method;
    const char* title;
    const char* text;
    Entry yes;
    Entry no;
};

// The desktop stand-in for the device: makes the drawing surface, hands the game its
// size, runs the frame loop, draws each frame's draw list, and turns the mouse, touches,
// keys, window focus and the replay script into the engine's input. One runs at a time.
class Host {
public:
    Host(const Options& options, const GameEntries& entries, ReplayScript script = {});
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Runs until the frame count is reached or the window is closed, then ends the game
    // through its close entry. 0 on success; 1 when there is no surface to draw on or the
    // screenshot cannot be written.
    int run();

    // Input as a device reports it: surface points, origin top-left, y down.
    void touchDown(int finger, float x, float y);
    void touchMove(int finger, float x, float y);
    void touchUp(int finger, float x, float y);
    void backKey();
    void menuKey();
    // A key of the on-screen controls going down or up: the host holds the control with a
    // touch of its own, as a further finger would, where the game's layout shows it.
    void controlKey(ControlKey key, bool down);
    // An answer to the alert the game asked for, as the player would click it.
    void answerAlert(bool yes);
    // The platform store's answer to a purchase: bought, unless the script cancels it.
    void answerPurchase(int32_t code);
    void focusLost();
    void focusGained();

    unsigned long framesRun() const { return m_frame; }
    // The alert waiting for an answer (the oldest asked for), else null.
    const ActivityAlert* alertShown() const { return m_alerts.empty() ? nullptr : m_alerts.front(); }
    // Frames turned into pixels: every frame in a window, only the written one headless.
    unsigned long framesDrawn() const { return m_framesDrawn; }
    // The drawing surface while running, else null.
    const Surface* surface() const { return m_surface.get(); }

private:
    bool start();
    void finish();
    void pollEvents();
    void windowEvent(const SDL_Event& e);
    void mouseEvent(const SDL_Event& e);
    void fingerEvent(const SDL_Event& e);
    void keyEvent(const SDL_Event& e);
    // The keyboard's touches follow the control keys held: down, moved or up.
    void pressControls();
    void replay();
    void drawFrame();
    // Headless: holds the frame's draw list, and its pictures, until it is written.
    void keepFrame();
    // Headless, after a frame stepped: keeps it when it may be the last to step, else
    // notes that the frame stepped without a list.
    void keepOrSkipFrame();
    // Makes and keeps the list of the last frame stepped without one, if it was.
    void catchUpSkippedFrame();
    void dropKeptFrame();
    void pace();
    // The pixels of the last frame to the screenshot file; false when that fails.
    bool writeScreenshot();
    // Calls into the activity, noted while the game runs and answered between frames.
    static int32_t activityCalled(const char* method, int32_t argument);
    void answerActivity();
    // Turns the surface (or window) to the orientation the game asked for, as the
    // activity's argument gives it (1 portrait, 3 landscape, ...), and tells the game.
    void turnScreen(int32_t orientation);
    // Puts the alert first in line in front of the game, with the director paused as the
    // activity's alerts hold it.
    void showAlert();

    Options m_options;
    GameEntries m_entries;
    ReplayScript m_script;
    std::size_t m_nextEvent = 0;
    std::unique_ptr<Surface> m_surface;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<MessageOverlay> m_overlay;
    bool m_sdlStarted = false;
    bool m_quit = false;
    bool m_background = false;
    unsigned long m_frame = 0;
    unsigned long m_framesDrawn = 0;
    bool m_frameKept = false;
    bool m_skippedFrame = false;  // the last frame stepped built no draw list
    std::vector<engine::DrawCommand> m_kept;
    std::vector<engine::Texture*> m_keptTextures;  // one reference each
    uint64_t m_nextDeadline = 0;
    std::set<int> m_swallowed;              // fingers that went down on a message box
    std::map<int64_t, int> m_fingers;       // SDL finger ids to touch ids (the mouse is 0)
    int m_keysHeld[kControlKeyCount] = {};  // keys holding each control key down
    struct KeyTouch {
        bool down = false;
        float x = 0, y = 0;  // surface points
    };
    KeyTouch m_keyTouches[3];  // A, B and the pad, as the keys press them
    struct ActivityCall {
        std::string method;
        int32_t argument;
    };
    std::vector<ActivityCall> m_activityCalls;
    std::deque<const ActivityAlert*> m_alerts;  // asked for and not answered, oldest first
    bool m_cancelPurchase = false;              // the script gives up the next purchase
    int32_t m_nOrientation = 1;                 // the last one asked for, as the activity would answer it
    static Host* s_running;                     // the one whose start registered the handler
};

}  // namespace host
