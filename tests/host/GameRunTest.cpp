// The game itself on the host: the built program run from a fresh folder each time (its
// settings store starts empty there), and once in this process to watch the back key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/Entry.h"
#include "core/GameManager.h"
#include "core/Singleton.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/MessageBox.h"
#include "engine/Settings.h"
#include "host/Host.h"
#include "tests/host/ProgramRun.h"
#include "tests/support/EngineFixture.h"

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

TEST_F(GameRun, SameSeedAndScriptGiveTheSameFrame) {
    const std::string script = std::string(kCloseGift) + "60 down 320 520\n61 move 330 530\n62 up 330 530\n";
    const Image a = runToScreenshot("--headless --frames 90 --seed 9", script);
    const Image b = runToScreenshot("--headless --frames 90 --seed 9", script);
    EXPECT_TRUE(a.rgba == b.rgba);
}

// Without a Java VM the title's call into the activity's app-end path is looked up, found
// missing and skipped: the run is not ended by it, and the title stays as it was.
TEST_F(GameRun, BackKeyOnTheTitleLeavesTheRunGoingWithoutAJavaVM) {
    int status = -1;
    const Image pressed = runToScreenshot("--headless --frames 120 --seed 1",
                                          std::string(kCloseGift) + "90 key back\n100 key back\n", &status);
    EXPECT_EQ(status, 0);
    const Image untouched = runToScreenshot("--headless --frames 120 --seed 1", kCloseGift);
    EXPECT_TRUE(pressed.rgba == untouched.rgba);
}

// In this process: the key raises the game's back-key flag, the title's next step takes
// it (the app-end call, skipped without a VM) and clears it; the title stays.
TEST(GameInProcess, BackKeyOnTheTitleIsTakenByTheTitle) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TempDir dir;
    ASSERT_TRUE(engine::Settings::shared().open(dir.file("settings.db")));
    engine::Director::shared().reset();
    engine::clearMessageBoxes();

    static std::vector<bool> flagBeforeStep;
    flagBeforeStep.clear();
    host::GameEntries entries;
    entries.surfaceCreated = tandrel_surface_created;
    entries.stepFrame = [] {
        flagBeforeStep.push_back(CSingleton<CGameManager>::GetSingleton()->GetAppEndAlert());
        tandrel_step_frame();
    };
    entries.closeApp = tandrel_close_app;
    host::Options options;
    options.headless = true;
    options.frames = 100;
    options.seeded = true;
    options.data = testsupport::contentDir();
    host::ReplayScript script;
    std::string error;
    ASSERT_TRUE(script.parse(std::string(kCloseGift) + "90 key back\n", error)) << error;
    host::Host h(options, entries, script);
    ASSERT_EQ(h.run(), 0);

    EXPECT_EQ(h.framesRun(), 100u);
    ASSERT_EQ(flagBeforeStep.size(), 100u);
    for (std::size_t frame = 1; frame <= 100; ++frame)
        EXPECT_EQ(flagBeforeStep[frame - 1], frame == 90) << "frame " << frame;
    EXPECT_FALSE(CSingleton<CGameManager>::GetSingleton()->GetAppEndAlert());
    EXPECT_EQ(CSingleton<CGameManager>::GetSingleton()->GetSceneState(), SCENE_MENU);
    engine::clearMessageBoxes();
    engine::Settings::shared().close();
}
