/*
 * Drives the library through its entry functions, from the first surface to the end of the app.
 * With no application object, tandrel_surface_created launches the game; with one, it only reloads
 * the drawing state. A launch just requests the loading scene, so frames must run before any scene
 * is current, and RunToTitle steps them until the menu is up. The tests then compare the director,
 * the audio, the settings and the recorded Java calls with what each entry function should leave
 * behind.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/Entry.h"
#include "core/GameApplication.h"
#include "core/LoadingScene.h"
#include "core/MenuScene.h"
#include "engine/Application.h"
#include "engine/Notification.h"
#include "engine/View.h"
#include "tests/core/GameFixture.h"

namespace {

// The library before its first surface: no drawing view, no application object.
class LaunchTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        director().setView(nullptr);
        // A size that no test asks for, so the one seen after a launch can come only from the
        // entry call.
        engine::View::shared().setFrameSize(1, 1);
        // Names posted by earlier tests would otherwise be counted when a test looks for the
        // foreground event.
        engine::NotificationCenter::shared().clearPostedNames();
        ASSERT_EQ(engine::Application::current(), nullptr);
    }
    void TearDown() override {
        // The scenes go first and the pool frees what they leave, while the managers still exist;
        // deleting the application destroys those. If a test has already deleted it, current() is
        // null and the delete does nothing.
        director().reset();
        engine::AutoreleasePool::shared().drain();
        delete engine::Application::current();
        GameTest::TearDown();
    }
    // Frames until the title runs, at most a few seconds of them.
    void RunToTitle() {
        // At 60 frames a second, 300 frames are five seconds. The scene is tested before each
        // frame, so the loop ends as soon as the title runs and a stuck launch cannot hang the
        // test.
        for (int i = 0; i < 300 && !Running<CMenuScene>(); ++i) frames(1);
        // A failed ASSERT returns only from this helper; the calling test goes on.
        ASSERT_NE(Running<CMenuScene>(), nullptr);
    }
    static int Count(const std::vector<std::string>& list, const std::string& item) {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
};

TEST_F(LaunchTest, FirstStartWithAnEmptyStore) {
    game()->SetAppEndAlert(true);  // a back key before the launch
    tandrel_surface_created(720, 1280);

    ASSERT_NE(dynamic_cast<CGameApplication*>(engine::Application::current()), nullptr);
    EXPECT_EQ(director().view(), &engine::View::shared());
    EXPECT_EQ(engine::View::shared().frameSize(), engine::Size(720, 1280));
    EXPECT_FALSE(director().displayStats());
    EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 60);
    EXPECT_FALSE(game()->GetAppEndAlert());
    EXPECT_FALSE(game()->GetAppStart());
    EXPECT_EQ(game()->GetSceneState(), SCENE_LOADING);
    // Sound on, and slot 301 written as 0 rather than merely never stored.
    EXPECT_EQ(game()->GetSoundMute(), 0);
    // The default of -1 tells a stored 0 from a missing key, which a default of 0 would hide.
    EXPECT_EQ(engine::Settings::shared().getInt("S301S", -1), 0);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
    // Portrait first of all (the scene request sets it again).
    ASSERT_GE(JavaCalls().size(), 2u);
    EXPECT_EQ(JavaCalls()[0], "setScreenOrientation (I)V 1");
    EXPECT_EQ(JavaCalls()[1], "updateDashboardOrientation (I)V 1");

    // The loading scene is entered on the next frame, after every launch step.
    EXPECT_EQ(director().runningScene(), nullptr);
    frames(1);
    EXPECT_NE(Running<CLoadingScene>(), nullptr);
    RunToTitle();
}

TEST_F(LaunchTest, StoredSettingsAreLoadedBeforeTheFirstScene) {
    // Must be written before the surface call, since the launch is what loads it. 1 means muted,
    // so both volumes come out as 0.
    engine::Settings::shared().setInt("S301S", 1);
    engine::Settings::shared().setInt("S300S", DIFFICULTY_HARD);
    tandrel_surface_created(640, 960);
    EXPECT_EQ(game()->GetSoundMute(), 1);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.0f);
    EXPECT_EQ(CDBManager::GetSingleton()->GetSaveData(SAVE_SLOT_DIFFICULTY), DIFFICULTY_HARD);
    EXPECT_EQ(engine::Settings::shared().getInt("S301S"), 1);
}

TEST_F(LaunchTest, SecondSurfaceReloadsDrawingStateWithoutLaunchingAgain) {
    tandrel_surface_created(640, 960);
    RunToTitle();
    engine::Application* app = engine::Application::current();
    engine::Scene* title = director().runningScene();
    // A copy, not a reference: the shared object changes in place, so a reference would compare
    // each counter with itself and never see the + 1.
    const engine::GraphicsState before = engine::GraphicsState::shared();
    const int coins = CCoinManager::GetSingleton()->getCoin();
    game()->SetAppEndAlert(true);  // a launch would clear it
    // Emptied so that the check below covers only the calls made for the second surface.
    JavaCalls().clear();

    tandrel_surface_created(480, 800);

    EXPECT_EQ(engine::Application::current(), app);
    EXPECT_EQ(director().runningScene(), title);
    EXPECT_TRUE(game()->GetAppEndAlert());
    EXPECT_EQ(game()->GetSceneState(), SCENE_MENU);
    EXPECT_EQ(CCoinManager::GetSingleton()->getCoin(), coins);
    // The 480 by 800 of the second surface is not taken over; the size from the launch stays.
    EXPECT_EQ(engine::View::shared().frameSize(), engine::Size(640, 960));
    EXPECT_TRUE(JavaCalls().empty());
    const engine::GraphicsState& after = engine::GraphicsState::shared();
    EXPECT_EQ(after.stateCacheInvalidations, before.stateCacheInvalidations + 1);
    EXPECT_EQ(after.shaderReloads, before.shaderReloads + 1);
    EXPECT_EQ(after.primitiveInits, before.primitiveInits + 1);
    EXPECT_EQ(Count(engine::NotificationCenter::shared().postedNames(), "event_come_to_foreground"), 1);
    frames(1);
    EXPECT_EQ(director().runningScene(), title);
}

TEST_F(LaunchTest, BackgroundStopsFramesAndMusicForegroundRestartsThem) {
    tandrel_surface_created(640, 960);
    RunToTitle();
    ASSERT_TRUE(audio().isMusicPlaying());

    tandrel_enter_background();
    EXPECT_FALSE(director().isAnimating());
    EXPECT_FALSE(audio().isMusicPlaying());
    // Read after the stop, so the step below must leave it unchanged, and the one after the return
    // to the foreground must raise it by exactly 1.
    const unsigned long frame = director().frameCount();
    tandrel_step_frame();
    EXPECT_EQ(director().frameCount(), frame);

    tandrel_enter_foreground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_TRUE(audio().isMusicPlaying());
    tandrel_step_frame();
    EXPECT_EQ(director().frameCount(), frame + 1);
}

TEST_F(LaunchTest, ForegroundKeepsThePausedGameSilent) {
    tandrel_surface_created(640, 960);
    RunToTitle();
    game()->SetPause(true);  // the pause menu pauses the director and the music
    director().pause();
    tandrel_enter_background();
    tandrel_enter_foreground();
    // Animating and paused are separate states: coming back restarts the frames, but the
    // director's pause, the game's pause flag and the silence stay as they were.
    EXPECT_TRUE(director().isAnimating());
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(game()->GetPause());
}

TEST_F(LaunchTest, TeardownDestroysTheManagersButNotTheCredits) {
    tandrel_surface_created(640, 960);
    RunToTitle();
    // The scenes are let go while the managers they use still exist, before the application takes
    // those down.
    director().reset();
    game()->SetCurrentLevel(7);
    // This value is held only in the instance, so reading 1 after the teardown proves that the
    // coin manager was not rebuilt.
    CCoinManager::GetSingleton()->setIStore(1);
    // Cleared so that the last audio call checked below can come only from the teardown.
    audio().clear();

    delete engine::Application::current();

    EXPECT_EQ(engine::Application::current(), nullptr);
    EXPECT_EQ(CCoinManager::GetSingleton()->getIStore(), 1);
    // The lookup builds a new game object, so the level is 0 again and not the 7 set above.
    EXPECT_EQ(game()->GetCurrentLevel(), 0) << "a fresh game state";
    ASSERT_FALSE(audio().calls().empty());
    EXPECT_EQ(audio().calls().back().name, "end");
}

TEST_F(LaunchTest, CloseEndsTheDirector) {
    tandrel_surface_created(640, 960);
    RunToTitle();
    tandrel_close_app();
    EXPECT_EQ(director().runningScene(), nullptr);
    tandrel_step_frame();  // nothing left to run
}

// An app ended in the background under one of the activity's alerts (which hold the
// director paused) and torn down, then a new surface in the same process: a launch of its
// own, from the logo to the title, as the first was.
TEST_F(LaunchTest, AfterTheAppEndsANewSurfaceLaunchesAgainAtTheTitle) {
    tandrel_surface_created(640, 960);
    RunToTitle();
    // Pause and background are both in force when the app closes, so the new launch must not
    // inherit either of them.
    director().pause();
    tandrel_enter_background();
    tandrel_close_app();
    // Closing ends the director but leaves the application object. While that exists, a new
    // surface would only reload the drawing state, so it has to go before a second launch can
    // happen.
    delete engine::Application::current();
    ASSERT_EQ(engine::Application::current(), nullptr);

    tandrel_surface_created(640, 960);
    ASSERT_NE(engine::Application::current(), nullptr) << "launched again";
    EXPECT_EQ(game()->GetSceneState(), SCENE_LOADING);
    frames(1);
    EXPECT_NE(Running<CLoadingScene>(), nullptr);
    RunToTitle();
}

}  // namespace
