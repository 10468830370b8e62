/*
 * Drives the mixer audio backend through SDL_mixer and checks it from two sides: the backend's own
 * counters and flags, and SDL_mixer's global state read with calls such as Mix_Playing. The
 * fixture opens a fresh backend for each of its tests and drops it before the engine fixture shuts
 * down. Failure cases point the shared file system at a temporary directory and count reported
 * errors, so they reset the error count before the calls they measure. The last test stands
 * outside the fixture because it needs opening a device to fail.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

#include "data/SoundFiles.h"
#include "host/MixerAudioBackend.h"
#include "tests/engine/TempDir.h"
#include "tests/support/EngineFixture.h"

using host::MixerAudioBackend;

namespace {

const char* kTone = "engine/test_tone.wav";

class MixerAudio : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The final 0 keeps a driver already set in the environment, so a run can choose another
        // one.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // a device that plays into nothing
        audio = MixerAudioBackend::open();
        // A fatal failure here skips the test body, so tests can use the pointer without checking
        // it. TearDown still runs, and resetting a null pointer does nothing.
        ASSERT_TRUE(audio) << "no dummy audio device: " << SDL_GetError();
    }
    void TearDown() override {
        audio.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<MixerAudioBackend> audio;
};

}  // namespace

TEST_F(MixerAudio, MusicPlaysPausesResumesAndStops) {
    audio->preloadMusic(kTone);
    EXPECT_EQ(audio->loadedMusic(), 1u);
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic(kTone, true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    // The flag decides whether the tune stays loaded: false leaves the count at 1, true further
    // down brings it to 0.
    audio->stopMusic(false);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(audio->loadedMusic(), 1u) << "kept for the next play";
    audio->playMusic(kTone, true);
    audio->stopMusic(true);
    EXPECT_EQ(audio->loadedMusic(), 0u) << "released";

    audio->setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->musicVolume(), 0.5f);
    // Passing -1 reads the volume without changing it. MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
}

TEST_F(MixerAudio, EffectsPlayUnderTheirOwnHandlesAndStop) {
    const unsigned a = audio->playEffect(kTone);
    const unsigned b = audio->playEffect(kTone);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    // Channel -1 makes Mix_Playing count all busy channels, so two plays of one file must occupy
    // two.
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio->stopEffect(a);
    EXPECT_EQ(Mix_Playing(-1), 1) << "only the first one stops";
    audio->stopEffect(a);  // again: nothing more
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio->unloadEffect(kTone);
    EXPECT_EQ(Mix_Playing(-1), 0) << "unloading stops what still plays it";
    EXPECT_EQ(audio->loadedEffects(), 0u);

    audio->setEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio->effectsVolume(), 0.25f);
    // Reads channel 0 only; 0.25 of 128 is 32.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(MixerAudio, EndStopsAndFreesEverything) {
    audio->playMusic(kTone, true);
    audio->playEffect(kTone);
    audio->end();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(audio->loadedMusic(), 0u);
    EXPECT_EQ(audio->loadedEffects(), 0u);
    audio->playMusic(kTone, false);  // usable again after the end
    EXPECT_TRUE(audio->isMusicPlaying());
}

TEST_F(MixerAudio, MissingOrDamagedSoundsAreReportedOnceAndStaySilent) {
    TempDir dir;
    dir.write("Sounds/noise.wav", "RIFF....not a wave file at all");
    engine::FileSystem::shared().setDataRoot(dir.path());
    engine::resetErrorCount();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio->playEffect("Sounds/missing.wav"), 0u);
        audio->playMusic("Sounds/missing_tune.wav", true);
    }
    // Three rounds over two missing files make six failed calls but only two reports, one for each
    // path.
    EXPECT_EQ(engine::errorCount(), 2) << "one line per missing file";
    EXPECT_FALSE(audio->isMusicPlaying());

    engine::resetErrorCount();
    EXPECT_EQ(audio->playEffect("Sounds/noise.wav"), 0u);
    EXPECT_EQ(audio->playEffect("Sounds/noise.wav"), 0u);
    EXPECT_EQ(engine::errorCount(), 1);
    EXPECT_NE(engine::lastError().find("cannot decode sound \"Sounds/noise.wav\""), std::string::npos)
        << engine::lastError();
}

TEST_F(MixerAudio, TuneIsDecodedByItsContentNotItsName) {
    TempDir dir;
    std::string wave;
    // Read the tone before the data root moves to the temporary directory, where only the renamed
    // copy exists.
    ASSERT_TRUE(engine::FileSystem::shared().readFile(kTone, wave));
    dir.write("Sounds/tune.mp3", wave);
    engine::FileSystem::shared().setDataRoot(dir.path());
    engine::resetErrorCount();
    audio->playMusic("Sounds/tune.mp3", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_WAV);
    EXPECT_EQ(engine::errorCount(), 0);
}

TEST_F(MixerAudio, EveryGeneratedTunePlaysInTheFormatItsNameSays) {
    engine::resetErrorCount();
    for (const char* path : sound_files::kBgmFiles) {
        SCOPED_TRACE(path);
        audio->playMusic(path, true);
        EXPECT_TRUE(audio->isMusicPlaying());
        const std::string name = path;
        // Compares the last four characters, so each listed path must have at least four; a
        // shorter one would make substr throw.
        EXPECT_EQ(Mix_GetMusicType(nullptr), name.substr(name.size() - 4) == ".mp3" ? MUS_MP3 : MUS_WAV);
    }
    EXPECT_EQ(engine::errorCount(), 0) << engine::lastError();
}

TEST_F(MixerAudio, MissingTuneStopsTheOldOne) {
    // Something must be playing first, or the final check would pass without proving that the
    // failed play stopped it.
    audio->playMusic(kTone, true);
    audio->playMusic("Sounds/missing_tune.wav", true);
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST(MixerAudioDevice, NoDeviceGivesNoBackend) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the later setenv may invalidate the pointer from getenv. The pointer itself
    // still tells an unset variable from an empty one when restoring.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(MixerAudioBackend::open(), nullptr);
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}
