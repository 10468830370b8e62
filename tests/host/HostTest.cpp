// The host driving engine-only scenes through the same entry points the game has.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/MessageBox.h"
#include "engine/Sprite.h"
#include "host/Host.h"
#include "host/MessageOverlay.h"
#include "host/Surface.h"
#include "tests/engine/TempDir.h"
#include "tests/host/AlertPixels.h"
#include "tests/host/ProgramRun.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// What the scene saw, one line per call: "<what> <x> <y> @<frames run before it>".
std::vector<std::string> g_seen;
// Compared with the number of the coming frame, which starts at 1, so zero means no box.
int g_boxAtFrame = 0;                          // show a message box before this frame
// Gets the number of the frame about to run, counted from 1. It is a plain function pointer, so
// the lambdas given to it cannot capture: what they pass back to a test goes through globals or
// static locals.
void (*g_eachFrame)(unsigned long) = nullptr;  // extra work before each frame
// Set by HostRun::run for as long as the host runs, so that a frame hook can reach it. It is null
// otherwise, also in a test that builds its own Host.
host::Host* g_host = nullptr;
// The window's size as the frame hook last read it, kept because the expected touch points are
// worked out after the run, when the window is no longer there to ask.
int g_windowW = 0, g_windowH = 0;
// The host's stand-in for the activity, and an alert to ask it for before a frame.
int32_t (*g_activity)(const char*, int32_t) = nullptr;
// The alert is asked for after this frame has run, so a hook first finds it shown before the frame
// that follows. Zero asks for none.
int g_alertAtFrame = 0;
// Not cleared between tests: g_alertAtFrame alone decides whether it is used.
const char* g_alert = nullptr;

// The count is of frames already run, so input scripted for frame 5 is noted with @4. The lines
// the tests expect are all off by one from their script in this way.
void note(const std::string& what) { g_seen.push_back(what + " @" + std::to_string(Director::shared().frameCount())); }

// Fractions are cut off, not rounded: a pad touch at 192.43 is noted as 192.
std::string at(const Touch* t) {
    return std::to_string(static_cast<int>(t->location().x)) + " " + std::to_string(static_cast<int>(t->location().y));
}

// Follows the touch with a marker and wanders a sprite by the random generator.
class Board : public Layer {
public:
    // Both children are made here because the touch handlers and update use them without a check.
    bool init() override {
        Layer::init();
        setTouchEnabled(true);
        setKeypadEnabled(true);
        m_marker = ColorLayer::create({255, 0, 255, 255}, 20, 20);
        addChild(m_marker);
        m_wanderer = Sprite::create("engine/test_picture.png");
        // An empty sprite keeps update from meeting a null pointer, so a run with no content
        // folder still gets through its frames.
        if (!m_wanderer) m_wanderer = Sprite::create();  // no content tree: nothing to show
        addChild(m_wanderer);
        scheduleUpdate();
        return true;
    }
    void update(float) override {
        // Two numbers are drawn from the generator in each update, so where the picture stands in
        // the last frame depends on the seed and on how many frames ran. The comparison of seeds
        // rests on this.
        m_wanderer->setPosition(static_cast<float>(std::rand() % 640), static_cast<float>(std::rand() % 960));
    }
    void touchesBegan(const TouchSet& ts) override { touched("began", ts); }
    void touchesMoved(const TouchSet& ts) override { touched("moved", ts); }
    void touchesEnded(const TouchSet& ts) override { touched("ended", ts); }
    void keyBackClicked() override { note("back"); }
    void keyMenuClicked() override { note("menu"); }

private:
    // Each touch of the set gets a line of its own. The marker follows ended touches too, so it
    // stays where the last finger was lifted.
    void touched(const char* what, const TouchSet& ts) {
        for (Touch* t : ts) {
            note(std::string(what) + " " + std::to_string(t->id()) + " " + at(t));
            m_marker->setPosition(t->location());
        }
    }
    ColorLayer* m_marker = nullptr;
    Sprite* m_wanderer = nullptr;
};

void surfaceCreated(int w, int h) {
    // Noted before anything is built and with the director just reset, which makes it the first
    // line of a run, with @0.
    note("surface " + std::to_string(w) + "x" + std::to_string(h));
    View::shared().setFrameSize(static_cast<float>(w), static_cast<float>(h));
    Director::shared().setView(&View::shared());
    auto* scene = Scene::create();
    auto* board = new Board();
    board->init();
    scene->addChild(board);
    // The scene holds the board from addChild on, so this gives up only the reference that came
    // with new.
    board->release();
    Director::shared().runWithScene(scene);
}
// The order within a step matters: the hook sees what the frame before left, the box is asked for
// before the frame runs, and the alert after it. A hook therefore finds a box asked for in frame 3
// only before frame 4, and the same goes for an alert.
void stepFrame() {
    const unsigned long next = Director::shared().frameCount() + 1;
    if (g_eachFrame) g_eachFrame(next);
    if (static_cast<int>(next) == g_boxAtFrame) messageBox("Press anywhere to go on.", "Hello");
    Director::shared().mainLoop();
    // The handler is null until the host has handed one over through setActivityHandler.
    if (static_cast<int>(next) == g_alertAtFrame && g_activity) g_activity(g_alert, 0);
}
void enterBackground() {
    note("background");
    Director::shared().stopAnimation();
}
void enterForeground() {
    note("foreground");
    Director::shared().startAnimation();
}
void closeApp() {
    // Noted before the director ends, while its count still tells how many frames the run had:
    // three frames give "close @3".
    note("close");
    Director::shared().end();
}

// The activity's natives the alerts' answers call: each resumes the director, as the
// game's do.
void native(const char* name) {
    note(name);
    // The tests look at isPaused right after an answer and expect false, so a native that left
    // this out would fail them.
    Director::shared().resume();
}

host::GameEntries entries() {
    host::GameEntries e;
    e.surfaceCreated = surfaceCreated;
    e.stepFrame = stepFrame;
    e.enterBackground = enterBackground;
    e.enterForeground = enterForeground;
    e.closeApp = closeApp;
    // Keeps the host's handler so that stepFrame can ask it for an alert by name, as the game
    // would.
    e.setActivityHandler = [](int32_t (*handler)(const char*, int32_t)) { g_activity = handler; };
    e.resumeGame = [] { native("resumeGame"); };
    e.openStore = [] { native("openStore"); };
    e.openGStore = [] { native("openGStore"); };
    e.openGameStart = [] { native("openGameStart"); };
    // The game's controls, for the keyboard: A, B and the pad (y up, as the game's points).
    e.controlPoint = [](int control, float* x, float* y, float* reach) {
        // Each row is x, y and radius, indexed by the control's number, so the order of the rows
        // is fixed: A, B, pad. The touches expected of the control keys are worked out from these
        // numbers.
        const float places[3][3] = {{500, 100, 70}, {580, 180, 70}, {150, 150, 100}};
        *x = places[control][0];
        *y = places[control][1];
        *reach = places[control][2];
        return 1;
    };
    return e;
}

// These must match the names entries() gives to native(), since nativesSeen picks its lines by
// them.
const char* const kNatives[] = {"resumeGame", "openStore", "openGStore", "openGameStart"};

// The whole line has to match, frame count included: "began 0 100 760 @4" is not found if the
// touch came one frame later.
bool seen(const std::string& line) {
    for (const std::string& s : g_seen)
        if (s == line) return true;
    return false;
}

// Goes into failure messages, to show what did arrive when an expected line is absent.
std::string seenText() {
    std::string all;
    for (const std::string& s : g_seen) all += s + "\n";
    return all;
}

// Options set by a test stay for its later runs, and so do the lines in g_seen. A test that runs
// the host more than once clears or changes what it needs between runs.
class HostRun : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The last argument 0 leaves a driver already set in the environment alone. That is why
        // the window tests look at the variable again and skip when it is not the dummy one.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        g_seen.clear();
        g_boxAtFrame = 0;
        g_alertAtFrame = 0;
        g_eachFrame = nullptr;
        // Pending boxes belong to the whole process, not to a host, so one left by an earlier test
        // would take this test's first click.
        clearMessageBoxes();
        options.headless = true;
        options.frames = 30;
        options.data = testsupport::contentDir();
    }
    void TearDown() override {
        g_eachFrame = nullptr;
        g_host = nullptr;
        clearMessageBoxes();
        EngineTest::TearDown();
    }
    int run(const std::string& script = "") {
        host::ReplayScript s;
        std::string error;
        // An EXPECT, because a function that returns a value cannot use ASSERT. A script that does
        // not parse is reported and the run goes on.
        EXPECT_TRUE(s.parse(script, error)) << error;
        // Sets the frame count back to zero; without it the @ numbers of a second run would go on
        // from the first.
        Director::shared().reset();
        host::Host h(options, entries(), s);
        g_host = &h;
        const int status = h.run();
        // Cleared before the local host is destroyed at the return, so that no pointer to it is
        // left behind.
        g_host = nullptr;
        return status;
    }
    Image shot(const std::string& path) {
        Image img;
        EXPECT_TRUE(loadPng(path, img)) << path;
        return img;
    }
    // Takes y down from the top, as the image's rows are stored, not up as the engine's points
    // are. At four bytes a pixel, (64, 480) in a picture 640 wide starts at byte (480 * 640 + 64)
    // * 4 = 1229056. The pointer is into the image, so callers keep that in a variable of its own.
    static const unsigned char* pixel(const Image& img, int x, int yDown) {
        return &img.rgba[(static_cast<std::size_t>(yDown) * img.width + x) * 4];
    }
    // The natives called, each as "<name> @<frames run before it>".
    static std::vector<std::string> nativesSeen() {
        // The lines keep the order of the calls, so comparing the result with a list of one also
        // shows that no other native was called. The " @" after the name makes the match cover the
        // whole name.
        std::vector<std::string> out;
        for (const std::string& line : g_seen)
            for (const char* n : kNatives)
                if (line.rfind(std::string(n) + " @", 0) == 0) out.push_back(line);
        return out;
    }

    host::Options options;
    TempDir dir;
};

}  // namespace

TEST_F(HostRun, SurfaceSizeGoesToTheGameAndCloseEndsIt) {
    options.width = 320;
    options.height = 480;
    options.frames = 3;
    options.screenshot = dir.file("small.png");
    ASSERT_EQ(run(), 0);
    // Without at least two lines, front and back would not be separate calls, and on an empty list
    // they could not be read at all.
    ASSERT_GE(g_seen.size(), 2u);
    EXPECT_EQ(g_seen.front(), "surface 320x480 @0");
    EXPECT_EQ(g_seen.back(), "close @3");
    const Image img = shot(options.screenshot);
    EXPECT_EQ(img.width, 320);
    EXPECT_EQ(img.height, 480);
}

TEST_F(HostRun, ScriptedTouchesAndKeysArriveBeforeTheirFrame) {
    // The optional last number is the finger, 0 when left out. Finger 3 goes down and up before
    // the same frame, and both have to arrive.
    ASSERT_EQ(run("5 down 100 200\n"
                  "6 move 110 210\n"
                  "7 up 120 220\n"
                  "8 down 300 400 3\n"
                  "8 up 300 400 3\n"
                  "9 key back\n"
                  "9 key menu\n"),
              0);
    // Device points have y down from the top; the engine's y runs up from the bottom.
    EXPECT_TRUE(seen("began 0 100 760 @4")) << seenText();
    // 210 from the top is 960 - 210 = 750 from the bottom, and five frames have run before frame
    // 6.
    EXPECT_TRUE(seen("moved 0 110 750 @5")) << seenText();
    EXPECT_TRUE(seen("ended 0 120 740 @6")) << seenText();
    EXPECT_TRUE(seen("began 3 300 560 @7")) << seenText();
    EXPECT_TRUE(seen("ended 3 300 560 @7")) << seenText();
    EXPECT_TRUE(seen("back @8")) << seenText();
    EXPECT_TRUE(seen("menu @8")) << seenText();
}

// Keys hold the controls with touches of their own (fingers 100 A, 101 B, 102 the pad),
// the pad 0.6 of its radius out in the keys' direction: two keys give the diagonal.
TEST_F(HostRun, ControlKeysHoldTheControlsAsFurtherFingers) {
    ASSERT_EQ(run("3 key right down\n"
                  "4 key up down\n"
                  "5 key right up\n"
                  "6 key up up\n"
                  "7 key a down\n"
                  "7 key b down\n"
                  "7 down 10 10\n"
                  "8 key a up\n"
                  "9 key b up\n"
                  "10 key left down\n"
                  "10 key right down\n"
                  "11 key up up\n"),
              0);
    // The pad is at 150 150 with radius 100, so its finger is 60 out. Right gives 210 150; right
    // and up share the distance, 60 * 0.707 = 42.4 each way, giving 192 192; up alone gives 150
    // 210. A touch ends at the point it last had. The A and B fingers sit on their control's own
    // point.
    const std::vector<std::string> keys = {
        "began 102 210 150 @2", "moved 102 192 192 @3", "moved 102 150 210 @4", "ended 102 150 210 @5",
        "began 100 500 100 @6", "began 101 580 180 @6", "ended 100 500 100 @7", "ended 101 580 180 @8",
        "began 102 90 150 @9",  "ended 102 90 150 @9",
    };
    // The numbers are looked for anywhere in a line, not just in the finger's place. The mouse's
    // touch stays out because its line reads "began 0 10 950"; at x or y 100 it would be taken in.
    std::vector<std::string> got;
    for (const std::string& s : g_seen)
        if (s.find(" 100 ") != std::string::npos || s.find(" 101 ") != std::string::npos ||
            s.find(" 102 ") != std::string::npos)
            got.push_back(s);
    // Left, then right with left held: no direction; a key let go that was not held: nothing.
    EXPECT_EQ(got, keys);
    EXPECT_TRUE(seen("began 0 10 950 @6")) << "the mouse's touch goes on beside them: " << seenText();
}

TEST_F(HostRun, SameSeedAndScriptGiveTheSameFrame) {
    const std::string script = "5 down 100 200\n10 move 300 400\n12 up 300 400\n";
    options.seeded = true;
    // The seed is the only thing that differs between the second and third run. The script is the
    // same for all three, so a difference in the last picture comes from the generator.
    options.seed = 7;
    options.screenshot = dir.file("a.png");
    ASSERT_EQ(run(script), 0);
    options.screenshot = dir.file("b.png");
    ASSERT_EQ(run(script), 0);
    options.seed = 8;
    options.screenshot = dir.file("c.png");
    ASSERT_EQ(run(script), 0);
    const Image a = shot(dir.file("a.png")), b = shot(dir.file("b.png")), c = shot(dir.file("c.png"));
    EXPECT_TRUE(a.rgba == b.rgba) << "same seed and script, different frames";
    EXPECT_FALSE(a.rgba == c.rgba) << "the seed should move the wandering picture";
    // The marker sits where the touch ended: (300, 400) from the top.
    const unsigned char* m = pixel(a, 305, 395);
    // The pixel is 5 to the right of that point and 5 above it, inside the marker's square of 20
    // by 20, and must have the marker's magenta.
    EXPECT_EQ(m[0], 255);
    EXPECT_EQ(m[1], 0);
    EXPECT_EQ(m[2], 255);
}

TEST_F(HostRun, MessageBoxShowsOverTheFrameUntilAClickTakesItAway) {
    g_boxAtFrame = 3;
    // Ends before the script's first event at frame 10, so the first run shows the box untouched;
    // the second run, of 14 frames, gets to the clicks.
    options.frames = 9;
    options.screenshot = dir.file("box.png");
    static std::size_t boxesUp;
    // Overwritten before each frame, so after the run it holds what was pending before the last
    // one. The host closes the box when it ends, so looking afterwards would be too late.
    g_eachFrame = [](unsigned long) { boxesUp = pendingMessageBoxes().size(); };
    const std::string script = "10 down 50 50\n11 up 50 50\n12 down 60 60\n";
    ASSERT_EQ(run(script), 0);
    // The box's border runs down its left edge, a tenth of the width in.
    const Image with = shot(options.screenshot);
    // A tenth of 640 is 64, and 480 is halfway down, clear of the box's corners.
    const unsigned char* border = pixel(with, 64, 480);
    EXPECT_EQ(border[0], 210);
    EXPECT_EQ(border[1], 214);
    EXPECT_EQ(border[2], 230);
    // At 20 the pixel lies left of the box's edge at 64, in the shade over the game. The three
    // channels together must stay under 30 of a possible 765.
    const unsigned char* shaded = pixel(with, 20, 480);
    EXPECT_LT(shaded[0] + shaded[1] + shaded[2], 30);
    EXPECT_EQ(boxesUp, 1u) << "up to the last frame";
    EXPECT_TRUE(pendingMessageBoxes().empty()) << "closed with the window";

    options.frames = 14;
    options.screenshot = dir.file("after.png");
    // run does not clear the notes, and those of the first run would mix with the ones checked
    // below.
    g_seen.clear();
    ASSERT_EQ(run(script), 0);
    EXPECT_TRUE(pendingMessageBoxes().empty());
    // The click that closed the box never reached the game; the next one did.
    EXPECT_FALSE(seen("began 0 50 910 @9")) << seenText();
    // The release at frame 11 belongs to the press that closed the box, so it is kept from the
    // game as well; otherwise the game would see an end without a beginning.
    EXPECT_FALSE(seen("ended 0 50 910 @10")) << seenText();
    EXPECT_TRUE(seen("began 0 60 900 @11")) << seenText();
    const Image without = shot(options.screenshot);
    EXPECT_NE(pixel(without, 64, 480)[2], 230);
}

TEST_F(HostRun, KeyClosesAMessageBoxWithoutReachingTheGame) {
    g_boxAtFrame = 2;
    options.frames = 6;
    // The box is asked for in frame 2. The back key before frame 4 is used up in closing it, and
    // the one before frame 5 finds no box and goes to the game.
    ASSERT_EQ(run("4 key back\n5 key back\n"), 0);
    EXPECT_TRUE(pendingMessageBoxes().empty());
    EXPECT_FALSE(seen("back @3")) << seenText();
    EXPECT_TRUE(seen("back @4")) << seenText();
}

TEST_F(HostRun, WithoutAnAudioDeviceTheRunIsSilent) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because the setenv below may make the pointer from getenv invalid.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    static bool recorderInUse;
    // A static keeps its value when the test is repeated in one process, so it is set anew here.
    recorderInUse = false;
    g_eachFrame = [](unsigned long) { recorderInUse = Audio::shared().recorder() != nullptr; };
    // Makes the count below that of this run alone.
    resetErrorCount();
    options.frames = 3;
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(recorderInUse);
    EXPECT_EQ(errorCount(), 0) << "no complaint: " << lastError();
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    if (!old) unsetenv("SDL_AUDIODRIVER");

    // The second run has the usual driver back, and the same look before each frame must now give
    // the opposite answer.
    g_eachFrame = [](unsigned long) { recorderInUse = Audio::shared().recorder() != nullptr; };
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(recorderInUse) << "the mixer plays while the host runs";
    EXPECT_NE(Audio::shared().recorder(), nullptr) << "and is gone after it";
}

TEST_F(HostRun, MissingContentTreeSaysSoOnceAndGoesOn) {
    options.data = dir.file("no-content-here");
    options.frames = 5;
    ::testing::internal::CaptureStderr();
    // Kept for a check after the capture has ended, so that stderr is given back before anything
    // is asserted.
    const int status = run();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    const std::string line = "content folder \"" + options.data + "\" is missing or unreadable";
    const std::size_t first = err.find(line);
    EXPECT_NE(first, std::string::npos) << err;
    // The search starts one past the first hit, so it finds only a second copy. If there was no
    // first hit, npos + 1 wraps to 0 and the whole text is searched again, with the same result.
    EXPECT_EQ(err.find(line, first + 1), std::string::npos) << "said once: " << err;
    EXPECT_TRUE(seen("close @5")) << seenText();
}

TEST_F(HostRun, ScreenshotThatCannotBeWrittenFailsTheRun) {
    options.frames = 2;
    // The folder is not created, so the file cannot be opened for writing. The run still has to
    // reach its close and give 1 as its status.
    options.screenshot = dir.file("no-such-folder/shot.png");
    resetErrorCount();
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(seen("close @2")) << "the game still ends properly";
}

// A window shows the frame's own colours, whatever the alpha of its pixels (below 255
// under a message box's shade): nothing of what the window showed before shows through.
TEST(WindowSurface, ShowsTheFramesOwnColours) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (std::string(std::getenv("SDL_VIDEODRIVER")) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    // No host is made here, so the test starts SDL's video itself and stops it at the end. The
    // block between the two makes sure that the surface is destroyed before the video is shut
    // down.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        std::string error;
        auto surface = host::Surface::window(320, 480, "test", error);  // fits the dummy display: not scaled
        ASSERT_TRUE(surface) << error;
        SDL_Window* window = SDL_GetWindowFromID(surface->windowId());
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        // The pixels are compared one to one below, which means nothing if the window was scaled,
        // so another size stops the test.
        ASSERT_EQ(ww, 320);
        ASSERT_EQ(wh, 480);
        SDL_Surface* frame = surface->pixels();
        // The sequence goes on from one frame to the next, so each of the three has different
        // pixels and anything left of an earlier frame would count as a difference. The unsigned
        // arithmetic wraps by definition.
        uint32_t noise = 1;
        for (int shown = 0; shown < 3; ++shown) {
            for (int y = 0; y < frame->h; ++y) {
                // Rows are pitch bytes apart, which may be more than the width times four, so the
                // row's address is reckoned in bytes. The noise fills all 32 bits and so gives the
                // pixels many different alphas.
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch);
                for (int x = 0; x < frame->w; ++x) row[x] = noise = noise * 1664525u + 1013904223u;
            }
            surface->present();
            SDL_Surface* screen = SDL_GetWindowSurface(window);
            ASSERT_NE(screen, nullptr) << SDL_GetError();
            int differ = 0;
            for (int y = 0; y < frame->h; ++y)
                for (int x = 0; x < frame->w; ++x) {
                    const uint32_t want = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(frame->pixels) +
                                                                            y * frame->pitch)[x];
                    const uint32_t got = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(screen->pixels) +
                                                                           y * screen->pitch)[x];
                    Uint8 r = 0, g = 0, b = 0;
                    // The window may store its pixels in another format than the frame, so they
                    // are taken apart by SDL into channels before comparing.
                    SDL_GetRGB(got, screen->format, &r, &g, &b);
                    // Red is in bits 16 to 23 of the frame's pixel, green in 8 to 15 and blue in 0
                    // to 7; the top byte, the alpha, is left out. The three comparisons make one
                    // true or false, so a pixel counts once however many channels differ.
                    differ += r != (want >> 16 & 255) || g != (want >> 8 & 255) || b != (want & 255);
                }
            EXPECT_EQ(differ, 0) << "frame " << shown;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A window on SDL's dummy video driver: pointer, fingers, keys, focus and closing.
TEST_F(HostRun, WindowEventsBecomeTouchesKeysAndFocus) {
    if (std::string(std::getenv("SDL_VIDEODRIVER")) != "dummy") GTEST_SKIP() << "needs SDL_VIDEODRIVER=dummy";
    options.headless = false;
    // Only an upper limit: the window is closed long before, which the last check, under 20
    // frames, confirms.
    options.frames = 40;
    g_eachFrame = [](unsigned long frame) {
        int ww = 0, wh = 0;
        SDL_Window* w = SDL_GetWindowFromID(g_host->surface()->windowId());
        SDL_GetWindowSize(w, &ww, &wh);
        g_windowW = ww;
        g_windowH = wh;
        SDL_Event e{};
        // Empties the event after pushing it, so that a field set for one, such as the button or
        // the repeat flag, does not carry over into the next.
        auto push = [&e]() {
            SDL_PushEvent(&e);
            e = SDL_Event{};
        };
        switch (frame) {
            case 2:  // a click a quarter across and halfway down
                e.type = SDL_MOUSEBUTTONDOWN;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = ww / 4;
                e.button.y = wh / 2;
                push();
                e.type = SDL_MOUSEMOTION;
                // The state says which buttons are held during the motion. With the left one held
                // it is a drag and becomes a move; the next motion leaves it at zero.
                e.motion.state = SDL_BUTTON_LMASK;
                e.motion.x = ww / 2;
                e.motion.y = wh / 2;
                push();
                e.type = SDL_MOUSEMOTION;  // not held: no touch
                e.motion.x = ww / 2;
                e.motion.y = wh / 4;
                push();
                e.type = SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = ww / 2;
                e.button.y = wh / 2;
                push();
                e.type = SDL_MOUSEBUTTONDOWN;  // right button: nothing
                e.button.button = SDL_BUTTON_RIGHT;
                push();
                break;
            case 3:
                e.type = SDL_FINGERDOWN;
                e.tfinger.fingerId = 77;
                // Finger positions are fractions of the window, with y from the top: 0.25 * 640 =
                // 160 and 960 - 0.75 * 960 = 240. SDL's id 77 arrives as touch 1, touch 0 being
                // the mouse's.
                e.tfinger.x = 0.25f;
                e.tfinger.y = 0.75f;
                push();
                e.type = SDL_FINGERUP;
                e.tfinger.fingerId = 77;
                e.tfinger.x = 0.25f;
                e.tfinger.y = 0.75f;
                push();
                for (SDL_Keycode k : {SDLK_d, SDLK_w, SDLK_SPACE}) {  // the pad right, then up too; B
                    e.type = SDL_KEYDOWN;
                    e.key.keysym.sym = k;
                    push();
                }
                break;
            case 4:
                // Let go in the order they were pressed: without d the pad's finger moves from the
                // diagonal to straight up, and it is lifted only when w goes too.
                for (SDL_Keycode k : {SDLK_d, SDLK_w, SDLK_SPACE}) {
                    e.type = SDL_KEYUP;
                    e.key.keysym.sym = k;
                    push();
                }
                // Escape and backspace both count as the back key and F1 as the menu key, which
                // makes the two backs and the one menu counted below.
                for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_F1, SDLK_a}) {
                    e.type = SDL_KEYDOWN;
                    e.key.keysym.sym = k;
                    push();
                }
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = SDLK_ESCAPE;
                e.key.repeat = 1;  // held down: one press only
                push();
                break;
            case 5:
                e.type = SDL_WINDOWEVENT;
                e.window.windowID = g_host->surface()->windowId();
                e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;  // not back from anywhere yet
                push();
                e.type = SDL_WINDOWEVENT;
                e.window.windowID = g_host->surface()->windowId();
                e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                push();
                break;
            case 6:
                e.type = SDL_WINDOWEVENT;
                e.window.windowID = g_host->surface()->windowId();
                e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
                push();
                break;
            case 8:
                // Read before frame 9, so the run ends there although 40 frames were asked for.
                e.type = SDL_QUIT;
                push();
                break;
        }
    };
    ASSERT_EQ(run(), 0);
    // Each frame's events are read before the frame runs: those pushed before frame n arrive
    // before frame n + 1.
    // Window pixels scale to surface points.
    auto point = [](int wx, int wy) {
        // Works out the surface point the host should arrive at, cut to whole numbers as in the
        // notes. In a window of 320 by 480, a click at 80 240 would give 160 480.
        const float x = static_cast<float>(wx) * 640.f / static_cast<float>(g_windowW);
        const float y = 960.f - static_cast<float>(wy) * 960.f / static_cast<float>(g_windowH);
        return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    };
    // Fails if the hook never ran, and keeps point() from dividing by zero.
    ASSERT_GT(g_windowW, 0);
    EXPECT_LE(g_windowH, 960) << "the window fits the dummy display";
    EXPECT_TRUE(seen("began 0 " + point(g_windowW / 4, g_windowH / 2) + " @2")) << seenText();
    EXPECT_TRUE(seen("moved 0 " + point(g_windowW / 2, g_windowH / 2) + " @2")) << seenText();
    EXPECT_TRUE(seen("ended 0 " + point(g_windowW / 2, g_windowH / 2) + " @2")) << seenText();
    EXPECT_TRUE(seen("began 1 160 240 @3")) << seenText();
    EXPECT_TRUE(seen("ended 1 160 240 @3")) << seenText();
    // The control keys hold the controls as fingers of their own; SDLK_a holds the pad left.
    for (const char* line :
         {"began 102 210 150 @3", "moved 102 192 192 @3", "began 101 580 180 @3", "moved 102 150 210 @4",
          "ended 102 150 210 @4", "ended 101 580 180 @4", "began 102 90 150 @4"})
        EXPECT_TRUE(seen(line)) << line << "\n" << seenText();
    int backs = 0, menus = 0, backgrounds = 0, foregrounds = 0;
    for (const std::string& s : g_seen) {
        // The space after the word matters: without it the "background" lines would be counted as
        // presses of the back key.
        backs += s.rfind("back ", 0) == 0;
        menus += s.rfind("menu ", 0) == 0;
        backgrounds += s.rfind("background ", 0) == 0;
        foregrounds += s.rfind("foreground ", 0) == 0;
    }
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 1);
    EXPECT_TRUE(seen("background @5")) << seenText();
    EXPECT_EQ(g_seen.back().rfind("close", 0), 0u) << "closing the window ends the game: " << seenText();
    EXPECT_LT(Director::shared().frameCount(), 20u);
}

// The program itself: its exit status and what it says.
class Program : public ::testing::Test {
protected:
    // Runs the program in this test's own folder, so what it writes stays apart from other tests.
    int runProgram(const std::string& args, std::string& err) { return hosttest::runProgram(dir, args, err); }
    TempDir dir;
};

TEST_F(Program, BadArgumentPrintsTheUsage) {
    std::string err;
    // Arguments and scripts that cannot be read give status 2, which tells them from the 1 of a
    // run whose screenshot failed.
    EXPECT_EQ(runProgram("--headless --frames x", err), 2);
    EXPECT_NE(err.find("--frames needs a whole number"), std::string::npos) << err;
    EXPECT_NE(err.find("usage: tandrel"), std::string::npos) << err;
    EXPECT_EQ(runProgram("--what", err), 2);
    EXPECT_NE(err.find("unknown argument \"--what\""), std::string::npos) << err;
}

TEST_F(Program, BadScriptLineNamesTheLine) {
    const std::string script = dir.write("bad.txt", "1 down 2 3\n# fine\n3 shake 1 2\n");
    std::string err;
    EXPECT_EQ(runProgram("--headless --frames 3 --input " + script, err), 2);
    EXPECT_NE(err.find(script + ": line 3: unknown event \"shake\""), std::string::npos) << err;
}

TEST_F(Program, HeadlessRunWritesTheScreenshot) {
    std::string err;
    const std::string shotPath = dir.file("shot.png");
    EXPECT_EQ(runProgram("--headless --frames 5 --size 200x300 --screenshot " + shotPath, err), 0) << err;
    Image img;
    ASSERT_TRUE(loadPng(shotPath, img));
    EXPECT_EQ(img.width, 200);
    EXPECT_EQ(img.height, 300);
}

// Nor does a frame that is not drawn build its draw list: only the written one has one.
TEST_F(HostRun, HeadlessDrawsOnlyTheFrameItWrites) {
    struct Case {
        const char* what;
        bool screenshot;
        unsigned long drawn;
    };
    const Case cases[] = {{"no screenshot", false, 0}, {"a screenshot", true, 1}};
    static std::vector<std::size_t> listed;  // the list each frame left, seen before the next
    for (const Case& c : cases) {
        options.frames = 40;
        options.screenshot = c.screenshot ? dir.file("last.png") : "";
        // This test makes its own host, since it needs the frame counts after the run and
        // HostRun::run keeps its host to itself. It therefore has to reset the director as run
        // does.
        Director::shared().reset();
        listed.clear();
        g_eachFrame = [](unsigned long next) {
            // Before the first frame there is no list to look at. The looks before frames 2 to 40
            // cover what frames 1 to 39 left, hence the 39 zeros expected; the list of frame 40,
            // the one that may be drawn, is not seen here.
            if (next > 1) listed.push_back(Director::shared().renderContext().commands().size());
        };
        host::Host h(options, entries());
        ASSERT_EQ(h.run(), 0) << c.what;
        EXPECT_EQ(h.framesRun(), 40u) << c.what;
        EXPECT_EQ(h.framesDrawn(), c.drawn) << c.what;
        EXPECT_EQ(listed, std::vector<std::size_t>(39, 0)) << c.what;
        EXPECT_TRUE(Director::shared().buildsDrawList()) << "on again once the run is over";
    }
}

// The frame loop stops at frame 5 with a picture on screen, and the picture is freed
// before the run ends: the written frame is frame 5's, picture and all.
TEST_F(HostRun, StoppedFrameLoopStillWritesItsLastFrame) {
    // Not an owner: the scene holds the sprite, and the pointer is cleared when it is removed.
    static Sprite* g_red;
    g_red = nullptr;
    g_eachFrame = [](unsigned long next) {
        if (next == 2) {
            Image img;
            img.width = img.height = 4;
            // Sixteen opaque red pixels fill the 4 by 4 picture.
            for (int i = 0; i < 16; ++i) img.rgba.insert(img.rgba.end(), {255, 0, 0, 255});
            g_red = Sprite::createWithTexture(Texture::createFromImage("test/red", img));
            // Four pixels times 25 make a square 100 points across, large enough to cover the
            // pixel looked at later.
            g_red->setScale(25);
            g_red->setPosition(320, 480);
            // The high order puts it above the board, whose picture wanders about and might
            // otherwise cover it.
            Director::shared().runningScene()->addChild(g_red, 100);
        }
        // The hook runs before the frame, so stopping at 6 leaves frame 5 as the last one on
        // screen.
        if (next == 6) Director::shared().stopAnimation();
        if (next == 8 && g_red) {
            g_red->removeFromParent(true);  // its texture goes with it
            g_red = nullptr;
        }
    };
    options.frames = 20;
    options.screenshot = dir.file("stopped.png");
    ASSERT_EQ(run(), 0);
    const Image img = shot(options.screenshot);
    // Halfway down a surface 960 high, so 480 is the same point whether y runs up or down.
    const unsigned char* p = pixel(img, 320, 480);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[2], 0);
}

// The game asks for an alert in frame 3; it shows from frame 4 on with the director
// paused, and the answer given before frame 6 calls its native.
TEST_F(HostRun, EachAlertsAnswersCallTheirNatives) {
    struct Case {
        const char* alert;
        const char* answer;
        const char* native;
    };
    const Case cases[] = {
        {"openShortageCoinAlert", "answer yes", "openStore"},
        {"openShortageCoinAlert", "answer no", "resumeGame"},
        {"openCautionAlert", "answer yes", "openGameStart"},
        {"openCautionAlert", "answer no", "resumeGame"},
        {"openGameOverShortageCoinAlert", "answer yes", "openGStore"},
        {"openGameOverShortageCoinAlert", "answer no", "resumeGame"},
        {"openCautionAlert", "key back", "resumeGame"},  // the back key cancels
    };
    static std::vector<std::string> shown;
    static std::vector<bool> paused;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.alert) + ", " + c.answer);
        g_seen.clear();
        shown.clear();
        paused.clear();
        g_alert = c.alert;
        g_alertAtFrame = 3;
        g_eachFrame = [](unsigned long) {
            // One entry is added before each frame, so entry 0 belongs to frame 1. With no alert
            // up an empty string is stored, which keeps the list as long as the run.
            shown.push_back(g_host->alertShown() ? g_host->alertShown()->method : "");
            paused.push_back(Director::shared().isPaused());
        };
        options.frames = 8;
        ASSERT_EQ(run(std::string("6 ") + c.answer + "\n"), 0);
        // The alert is asked for after frame 3, so the looks before frames 4 and 5 find it. The
        // answer for frame 6 is handled before the look at that frame, which already finds it
        // gone.
        EXPECT_EQ(shown, (std::vector<std::string>{"", "", "", c.alert, c.alert, "", "", ""}));
        EXPECT_EQ(paused, (std::vector<bool>{false, false, false, true, true, false, false, false}));
        EXPECT_EQ(nativesSeen(), std::vector<std::string>{std::string(c.native) + " @5"}) << seenText();
        EXPECT_FALSE(seen("back @5")) << "the key went to the alert";
    }
}

// While the alert is up, touches and keys go to it: only an answer takes it away.
TEST_F(HostRun, TouchesAndKeysOnAnAlertNeverReachTheGame) {
    g_alert = "openCautionAlert";
    g_alertAtFrame = 2;
    options.frames = 12;
    ASSERT_EQ(run("4 down 320 480\n"  // on the box's text
                  "5 move 300 470\n"
                  "6 up 300 470\n"
                  "6 down 5 5 1\n"  // on the shade around it
                  "6 up 5 5 1\n"
                  "7 key menu\n"
                  "8 key back\n"    // answers No
                  "9 answer yes\n"  // nothing left to answer
                  "10 down 100 100\n"
                  "10 up 100 100\n"),
              0);
    // The back key before frame 8 is the answer, so the native is noted with @7. The Yes scripted
    // for frame 9 comes too late and must not call a second one.
    EXPECT_EQ(nativesSeen(), std::vector<std::string>{"resumeGame @7"}) << seenText();
    for (const std::string& line : g_seen)
        for (const char* input : {"began", "moved", "ended", "menu", "back"})
            if (line.rfind(input, 0) == 0) {
                // Frame 10 has the only input after the alert is gone, so any input line without
                // @9 came from a touch or key meant for the alert.
                EXPECT_NE(line.find(" @9"), std::string::npos) << "reached the game: " << line;
            }
    EXPECT_TRUE(seen("began 0 100 860 @9")) << seenText();
    EXPECT_TRUE(seen("ended 0 100 860 @9")) << seenText();
}

// The box shows both answers, Yes on the left and No on the right; a touch on one of
// them, where the screenshot shows it, answers it.
TEST_F(HostRun, AlertBoxShowsBothAnswersAndATouchOnOneAnswersIt) {
    g_alert = "openCautionAlert";
    g_alertAtFrame = 2;
    options.frames = 5;
    options.screenshot = dir.file("alert.png");
    ASSERT_EQ(run(), 0);
    hosttest::AnswerButton yes, no;
    findAnswerButtons(shot(options.screenshot), yes, no);
    // The edges used from here on have no meaning for a button that was not found, so the test
    // stops.
    ASSERT_TRUE(yes.found() && no.found());
    EXPECT_LT(yes.right, no.left);
    EXPECT_EQ(yes.top, no.top);
    const int scale = host::MessageOverlay::textScale(640);
    EXPECT_EQ(yes.labelPixels, hosttest::labelPixels("Yes", scale));
    EXPECT_EQ(no.labelPixels, hosttest::labelPixels("No", scale));

    struct Case {
        // A reference to yes or no, both of which outlive the loop below.
        const hosttest::AnswerButton& button;
        const char* native;
    };
    // The later runs are judged by their notes, so no picture is written.
    options.screenshot.clear();
    options.frames = 8;
    for (const Case& c : {Case{yes, "openGameStart"}, Case{no, "resumeGame"}}) {
        g_seen.clear();
        // Two pixels in from the lower left corner, well away from the label: the whole button has
        // to answer, not just its text.
        const std::string at = std::to_string(c.button.left + 2) + " " + std::to_string(c.button.bottom - 2);
        ASSERT_EQ(run("5 down " + at + "\n6 up " + at + "\n7 down " + at + "\n"), 0);
        // Noted with @4, so the press before frame 5 answers, without waiting for the finger to be
        // lifted.
        EXPECT_EQ(nativesSeen(), std::vector<std::string>{std::string(c.native) + " @4"}) << seenText();
        // The press was at bottom - 2 from the top, which is 960 - bottom + 2 in the engine's
        // points. The third touch, at the same place before frame 7, is a new one and reaches the
        // game.
        EXPECT_FALSE(seen("ended 0 " + std::to_string(c.button.left + 2) + " " +
                          std::to_string(960 - c.button.bottom + 2) + " @5"))
            << "the finger that answered is the alert's to its end";
        EXPECT_TRUE(seen("began 0 " + std::to_string(c.button.left + 2) + " " +
                         std::to_string(960 - c.button.bottom + 2) + " @6"))
            << seenText();
    }
}
