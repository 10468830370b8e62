// The game itself on the host: the built program run from a fresh folder each time (its
// settings store starts empty there), and in this process to watch it frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Entry.h"
#include "core/GameManager.h"
#include "core/NativeMethods.h"
#include "core/Singleton.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/MessageBox.h"
#include "engine/Settings.h"
#include "host/Host.h"
#include "host/MessageOverlay.h"
#include "host/Renderer.h"
#include "host/Surface.h"
#include "tests/host/ProgramRun.h"
#include "tests/support/EngineFixture.h"
#include "world/BasicCharObject.h"
#include "world/ObjectManager.h"

using engine::Image;

namespace {

// The first launch brings the daily gift's message box; a click at frame 30 closes it.
const char* kCloseGift = "30 down 10 10\n31 up 10 10\n";

struct Rgb {
    int r, g, b;
};

class GameRun : public ::testing::Test {
protected:
    // Runs the program in a fresh folder; the screenshot lands at `shot` inside it.
    Image runToScreenshot(const std::string& args, const std::string& script, int* status = nullptr) {
        auto folder = std::make_unique<TempDir>();
        std::string flags = args + " --screenshot shot.png";
        if (!script.empty()) flags += " --input '" + folder->write("script.txt", script) + "'";
        std::string err;
        const int s = hosttest::runProgram(*folder, flags, err);
        if (status) *status = s;
        EXPECT_EQ(s, 0) << err;
        Image img;
        EXPECT_TRUE(engine::loadPng(folder->file("shot.png"), img)) << err;
        return img;
    }
    static Rgb at(const Image& img, int x, int yDown) {
        const unsigned char* p = &img.rgba[(static_cast<std::size_t>(yDown) * img.width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static void expectNear(const Image& img, int x, int yDown, Rgb want, const char* what) {
        const Rgb got = at(img, x, yDown);
        EXPECT_NEAR(got.r, want.r, 12) << what;
        EXPECT_NEAR(got.g, want.g, 12) << what;
        EXPECT_NEAR(got.b, want.b, 12) << what;
    }
};

}  // namespace

TEST_F(GameRun, LaunchShowsTheTitleAfterTwoSeconds) {
    const Image img = runToScreenshot("--headless --frames 120 --seed 1", kCloseGift);
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 960);
    // Faded in, no box over it: the emblem, a menu button, the sound switch, the snow.
    expectNear(img, 120, 240, {48, 88, 176}, "emblem's oval");
    expectNear(img, 320, 250, {250, 252, 255}, "snowman");
    expectNear(img, 190, 405, {32, 96, 200}, "new-game button");
    expectNear(img, 600, 40, {40, 160, 80}, "sound switch");
    expectNear(img, 100, 900, {250, 252, 255}, "snowdrift");
}

TEST_F(GameRun, FirstLaunchShowsTheGiftOverTheFadingTitle) {
    const Image img = runToScreenshot("--headless --frames 20", "");
    expectNear(img, 64, 480, {210, 214, 230}, "message box border");
    const Rgb sky = at(img, 630, 300);
    EXPECT_LT(sky.r + sky.g + sky.b, 300) << "the title is still dark under the box";
}

// The title waits for the activity to report its advertisement closed; the host says so
// at once, so NEW GAME starts a run.
const char* kNewGame = "60 down 320 405\n62 up 320 405\n";

TEST_F(GameRun, NewGameLeavesTheTitleForTheGame) {
    const Image img = runToScreenshot("--headless --frames 300 --seed 1", std::string(kCloseGift) + kNewGame);
    const Rgb emblem = at(img, 120, 240), drift = at(img, 100, 900);
    EXPECT_FALSE(std::abs(emblem.r - 48) < 12 && std::abs(emblem.g - 88) < 12 && std::abs(emblem.b - 176) < 12)
        << "still the title's emblem";
    EXPECT_LT(drift.r + drift.g + drift.b, 600) << "still the title's snowdrift";
}

TEST_F(GameRun, SameSeedAndScriptGiveTheSameFrame) {
    const std::string script = std::string(kCloseGift) + kNewGame + "200 down 100 800\n230 up 100 800\n";
    const Image a = runToScreenshot("--headless --frames 300 --seed 9", script);
    const Image b = runToScreenshot("--headless --frames 300 --seed 9", script);
    EXPECT_TRUE(a.rgba == b.rgba);
}

// A stage played by touching the on-screen controls: the first play's help is tapped
// away, the pad held right walks the player, and button A throws snow.
TEST_F(GameRun, AStageIsPlayedWithTheOnScreenPadAndButtons) {
    const std::string start = std::string(kCloseGift) + kNewGame + "100 down 320 300\n101 up 320 300\n";
    const Image idle = runToScreenshot("--headless --frames 215 --seed 1", start);
    const Image played = runToScreenshot("--headless --frames 215 --seed 1",
                                         start + "120 down 240 824\n200 up 240 824\n205 down 418 869\n");
    EXPECT_FALSE(idle.rgba == played.rgba);
    // Button A shows its darker pressed picture while held.
    EXPECT_LT(at(played, 458, 869).r, at(idle, 458, 869).r);
}

// The display button turns the game to landscape: the host turns its surface to 960x640.
TEST_F(GameRun, TheDisplayButtonTurnsTheSurface) {
    const std::string start = std::string(kCloseGift) + kNewGame + "100 down 320 300\n101 up 320 300\n";
    const Image turned = runToScreenshot("--headless --frames 160 --seed 1", start + "130 down 40 40\n131 up 40 40\n");
    EXPECT_EQ(turned.width, 960);
    EXPECT_EQ(turned.height, 640);
}

// The back key pauses a stage; a tap on resume goes on.
TEST_F(GameRun, BackKeyPausesAndResumeGoesOn) {
    const std::string start = std::string(kCloseGift) + kNewGame + "100 down 320 300\n101 up 320 300\n";
    const Image paused = runToScreenshot("--headless --frames 140 --seed 1", start + "120 key back\n");
    expectNear(paused, 320, 355, {40, 160, 80}, "the pause menu's resume button");
    const Image resumed =
        runToScreenshot("--headless --frames 160 --seed 1", start + "120 key back\n140 down 320 355\n141 up 320 355\n");
    EXPECT_FALSE(at(resumed, 320, 355).g > 150 && at(resumed, 320, 355).r < 60) << "the menu has closed";
}

// The title hands the back key to the activity's app end; the host, standing in for the
// activity, ends the app then: the NEW GAME press after it is never seen.
TEST_F(GameRun, BackKeyOnTheTitleEndsTheRun) {
    int status = -1;
    const Image ended = runToScreenshot("--headless --frames 300 --seed 1",
                                        std::string(kCloseGift) + "50 key back\n" + kNewGame, &status);
    EXPECT_EQ(status, 0);
    expectNear(ended, 120, 240, {48, 88, 176}, "the title's emblem, as the last frame drawn");
}

// Frame by frame while a game runs in this process: the player's place and state, and
// whether the game is paused.
struct PlayerFrame {
    bool present = false;
    float x = 0, y = 0;
    int state = 0;
    bool jump = false, paused = false;
    bool operator==(const PlayerFrame& o) const {
        return present == o.present && x == o.x && y == o.y && state == o.state && jump == o.jump && paused == o.paused;
    }
};
// Two runs frame by frame: the first frame where they part.
::testing::AssertionResult samePlay(const std::vector<PlayerFrame>& a, const std::vector<PlayerFrame>& b) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " frames against " << b.size();
    auto seen = [](const PlayerFrame& f) {
        std::ostringstream out;
        out << (f.present ? "at " : "absent ") << f.x << "," << f.y << (f.paused ? " paused" : "");
        return out.str();
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i]))
            return ::testing::AssertionFailure()
                   << "frame " << i + 1 << ": " << seen(a[i]) << " against " << seen(b[i]);
    }
    return ::testing::AssertionSuccess();
}
std::vector<PlayerFrame> g_player;

std::vector<PlayerFrame> playInProcess(const std::string& script, unsigned long frames) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir dir;
    EXPECT_TRUE(engine::Settings::shared().open(dir.file("settings.db")));
    engine::Settings::shared().setInt("S325S", 1);  // the control help was seen: play starts at once
    g_player.clear();
    host::GameEntries entries;
    entries.surfaceCreated = tandrel_surface_created;
    entries.stepFrame = [] {
        tandrel_step_frame();
        PlayerFrame f;
        f.paused = CSingleton<CGameManager>::GetSingleton()->GetPause();
        if (CBasicCharObject* player = CSingleton<CObjectManager>::GetSingleton()->GetPlayer()) {
            f = {true,
                 player->GetPosition().x,
                 player->GetPosition().y,
                 player->GetCharacterState(),
                 player->GetJump(),
                 f.paused};
        }
        g_player.push_back(f);
    };
    entries.closeApp = tandrel_close_app;
    entries.setActivityHandler = tandrel_set_activity_handler;
    entries.advertisementClosed = [] { Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(nullptr, nullptr); };
    entries.controlPoint = tandrel_control_point;
    host::Options options;
    options.headless = true;
    options.frames = frames;
    options.seeded = true;
    options.data = testsupport::contentDir();
    host::ReplayScript replay;
    std::string error;
    EXPECT_TRUE(replay.parse(script, error)) << error;
    host::Host h(options, entries, replay);
    EXPECT_EQ(h.run(), 0);
    delete engine::Application::current();  // the teardown
    engine::Settings::shared().close();
    return g_player;
}

// In this process: the key raises the game's back-key flag, the title's next step takes it
// and calls the activity's app end, and the host ends the app before another frame.
TEST(GameInProcess, BackKeyOnTheTitleEndsTheAppThroughTheActivity) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir dir;
    ASSERT_TRUE(engine::Settings::shared().open(dir.file("settings.db")));
    engine::Director::shared().reset();
    engine::clearMessageBoxes();

    static std::vector<bool> flagBeforeStep;
    static std::vector<std::string> activityCalls;
    static int32_t (*gameHandler)(const char*, int32_t) = nullptr;
    flagBeforeStep.clear();
    activityCalls.clear();
    host::GameEntries entries;
    entries.surfaceCreated = tandrel_surface_created;
    entries.stepFrame = [] {
        flagBeforeStep.push_back(CSingleton<CGameManager>::GetSingleton()->GetAppEndAlert());
        tandrel_step_frame();
    };
    entries.closeApp = tandrel_close_app;
    // Listen in on what the game asks of the activity, and pass it on to the host.
    entries.setActivityHandler = [](int32_t (*handler)(const char*, int32_t)) {
        gameHandler = handler;
        tandrel_set_activity_handler(handler ? +[](const char* method, int32_t argument) {
            activityCalls.push_back(method);
            return gameHandler(method, argument);
        } : nullptr);
    };
    entries.advertisementClosed = [] { Java_org_quillon_Tandrellite_TandrelLite_closeIntersitial(nullptr, nullptr); };
    host::Options options;
    options.headless = true;
    options.frames = 300;
    options.seeded = true;
    options.data = testsupport::contentDir();
    host::ReplayScript script;
    std::string error;
    ASSERT_TRUE(script.parse(std::string(kCloseGift) + "90 key back\n", error)) << error;
    host::Host h(options, entries, script);
    ASSERT_EQ(h.run(), 0);
    delete engine::Application::current();  // the launch made it

    EXPECT_EQ(h.framesRun(), 90u) << "ended after the frame that called the activity";
    ASSERT_EQ(flagBeforeStep.size(), 90u);
    for (std::size_t frame = 1; frame <= 90; ++frame)
        EXPECT_EQ(flagBeforeStep[frame - 1], frame == 90) << "frame " << frame;
    EXPECT_FALSE(CSingleton<CGameManager>::GetSingleton()->GetAppEndAlert());
    ASSERT_FALSE(activityCalls.empty());
    EXPECT_EQ(activityCalls.back(), "AppEnd");
    EXPECT_EQ(engine::Director::shared().runningScene(), nullptr) << "the app was closed";
    engine::clearMessageBoxes();
    engine::Settings::shared().close();
}

// The game's own frames (the title under the daily gift's box, the title, the first
// stage) drawn with the renderer's shortcuts and plainly through SDL: the same pixels.
TEST(GameInProcess, ShortcutsDrawTheGameAsSdlDoes) {
    TempDir dir;
    ASSERT_TRUE(engine::Settings::shared().open(dir.file("settings.db")));
    auto& d = engine::Director::shared();
    d.reset();
    engine::clearMessageBoxes();
    engine::FileSystem::shared().setDataRoot(testsupport::contentDir());
    d.setFixedStep(true);
    std::string error;
    auto fast = host::Surface::offscreen(640, 960, error);
    auto slow = host::Surface::offscreen(640, 960, error);
    ASSERT_TRUE(fast && slow) << error;
    host::Renderer fastRenderer(fast->renderer(), 640, 960, fast->pixels());
    host::Renderer slowRenderer(slow->renderer(), 640, 960, slow->pixels());
    slowRenderer.setShortcuts(false);
    host::MessageOverlay overlay;
    tandrel_surface_created(640, 960);

    auto samePictures = [&]() {
        const auto over = overlay.commands(640, 960);
        const std::pair<host::Surface*, host::Renderer*> ways[] = {{fast.get(), &fastRenderer},
                                                                   {slow.get(), &slowRenderer}};
        for (auto [surface, r] : ways) {
            r->begin();
            r->draw(d.renderContext().commands());
            r->draw(over);
            r->end();
            surface->present();
        }
        std::vector<unsigned char> a, b;
        return fast->readPixels(a) && slow->readPixels(b) && a == b;
    };
    struct Step {
        int frames;
        const char* what;
    };
    const Step steps[] = {{20, "title fading in under the gift's box"}, {100, "title"}, {240, "first stage"}};
    for (const Step& step : steps) {
        for (int i = 0; i < step.frames; ++i) tandrel_step_frame();
        // A store that has given today's gift already shows no box: show one.
        if (step.frames == 20 && engine::pendingMessageBoxes().empty()) engine::messageBox("A box", "Gift");
        EXPECT_TRUE(samePictures()) << step.what;
        if (step.frames == 20) engine::clearMessageBoxes();
        if (step.frames == 100) Java_org_quillon_Tandrellite_TandrelLite_openGameStart(nullptr, nullptr);
    }
    EXPECT_GT(fastRenderer.scaleCount(), 0u) << "the stage picture is shrunk once";
    tandrel_close_app();
    delete engine::Application::current();
    d.reset();
    engine::clearMessageBoxes();
    engine::Settings::shared().close();
}
// The keyboard on the first stage, which play reaches by frame 111 (the player standing
// until frame 150).
TEST(GameInProcess, KeysPressTheOnScreenControls) {
    const auto frames = playInProcess(std::string(kCloseGift) + kNewGame +
                                          "150 key right down\n170 key right up\n"  // walk
                                          "200 key right down\n210 key b down\n230 key b up\n240 key right up\n"
                                          "260 key left down\n270 key back\n280 key left up\n"  // pause
                                          "290 down 320 355\n291 up 320 355\n",                 // resume
                                      330);
    auto at = [&frames](unsigned long n) { return frames.at(n - 1); };
    ASSERT_TRUE(at(150).present);

    // Holding right walks the player right; letting go stops him.
    EXPECT_EQ(at(140).x, at(150).x) << "standing before the key";
    for (unsigned long n = 152; n <= 170; ++n) EXPECT_GT(at(n).x, at(n - 1).x) << n;
    EXPECT_GT(at(170).x, at(150).x + 40);
    for (unsigned long n = 173; n <= 199; ++n) EXPECT_EQ(at(n).x, at(172).x) << n;

    // Right with B held jumps while walking.
    const float ground = at(210).y;
    float highest = ground;
    for (unsigned long n = 211; n <= 235; ++n) highest = std::max(highest, at(n).y);
    EXPECT_GT(highest, ground + 30);
    EXPECT_GT(at(225).x, at(210).x + 20) << "walking on through the jump";

    // A key let go while the game is paused lets go of its control: after the resume the
    // player stands.
    EXPECT_LT(at(269).x, at(260).x);
    EXPECT_TRUE(at(280).paused);
    EXPECT_FALSE(at(292).paused);
    for (unsigned long n = 294; n <= 330; ++n) EXPECT_EQ(at(n).x, at(293).x) << n;
}

// Games run one after another in this process, with nothing put back between them: one
// ended paused with a key held, one ended with the gift's box up. Each plays as the first.
TEST(GameInProcess, EachGameRunInOneProcessPlaysAsTheFirst) {
    const std::string script = std::string(kCloseGift) + kNewGame + "150 key right down\n200 key back\n";
    const auto first = playInProcess(script, 230);
    ASSERT_TRUE(first.back().paused);
    EXPECT_TRUE(samePlay(playInProcess(script, 230), first)) << "after a game ended paused";
    playInProcess("", 40);
    EXPECT_TRUE(samePlay(playInProcess(script, 230), first)) << "after a game ended with the gift's box up";
}
