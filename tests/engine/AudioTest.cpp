/*
 * Drives the shared Audio object through its public calls and checks both the answers it gives and
 * the calls that reach the backend behind it. Setting a null backend before each test puts a
 * recording one in place, and the tests read names, paths, flags, handles and values from its list
 * of calls. The last test plugs in a strict mock instead, to show that the same rules hold for a
 * backend from outside, and then puts the recorder back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Audio.h"

using namespace engine;

namespace {

class AudioTest : public testing::Test {
protected:
    // Audio is one object for the whole process, so the backend is set anew here: the tests count
    // on an empty call list, no music playing and both volumes at 1.
    void SetUp() override {
        audio().setBackend(nullptr);
        rec = audio().recorder();
        ASSERT_NE(rec, nullptr);
    }
    static Audio& audio() { return Audio::shared(); }
    // Keeps only the names, in call order, so one comparison with a full list also catches extra,
    // absent or swapped calls.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const AudioCall& c : rec->calls()) out.push_back(c.name);
        return out;
    }
    RecordingAudioBackend* rec = nullptr;
};

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().preloadMusic("Sounds/bgm_main_basic_00.mp3");
    EXPECT_FALSE(audio().isMusicPlaying());  // preloading plays nothing
    audio().playMusic("Sounds/bgm_main_basic_00.mp3", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_EQ(rec->currentMusic(), "Sounds/bgm_main_basic_00.mp3");
    audio().pauseMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().resumeMusic();
    EXPECT_TRUE(audio().isMusicPlaying());
    audio().stopMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(rec->currentMusic(), "");
    audio().resumeMusic();  // nothing to resume after a stop
    EXPECT_FALSE(audio().isMusicPlaying());
    audio().pauseMusic();
    audio().resumeMusic();  // nor after a pause of nothing
    EXPECT_FALSE(audio().isMusicPlaying());

    // Eight calls were made after the start: preload, play, pause, resume, stop, resume, pause,
    // resume. The isMusicPlaying questions leave no record, so the stop sits at index 4, and calls
    // with nothing to act on are still recorded.
    const auto& calls = rec->calls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].name, "preloadMusic");
    EXPECT_EQ(calls[1].name, "playMusic");
    EXPECT_EQ(calls[1].path, "Sounds/bgm_main_basic_00.mp3");
    EXPECT_TRUE(calls[1].flag);
    EXPECT_EQ(calls[4].name, "stopMusic");
    EXPECT_FALSE(calls[4].flag);  // release defaults to false

    // Clearing restarts the indexes at 0. This round passes the opposite flags, so a flag that was
    // fixed instead of passed on would show.
    rec->clear();
    audio().playMusic("Sounds/bgm_b_snow_01.wav", false);
    audio().stopMusic(true);
    ASSERT_EQ(rec->calls().size(), 2u);
    EXPECT_FALSE(rec->calls()[0].flag);
    EXPECT_TRUE(rec->calls()[1].flag);
}

// The same path played twice must give two handles, or stopping one sound could not leave the
// other playing. Index 2 is the second playEffect, as the preload takes index 0.
TEST_F(AudioTest, EffectsReturnDistinctHandles) {
    audio().preloadEffect("Sounds/fx_button_00_01.wav");
    unsigned a = audio().playEffect("Sounds/fx_button_00_01.wav");
    unsigned b = audio().playEffect("Sounds/fx_button_00_01.wav");
    unsigned c = audio().playEffect("Sounds/fx_jump_00_01.wav");
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    audio().stopEffect(b);
    audio().unloadEffect("Sounds/fx_jump_00_01.wav");
    EXPECT_EQ(names(), (std::vector<std::string>{"preloadEffect", "playEffect", "playEffect", "playEffect",
                                                 "stopEffect", "unloadEffect"}));
    EXPECT_EQ(rec->calls()[2].handle, b);
    EXPECT_EQ(rec->calls()[3].path, "Sounds/fx_jump_00_01.wav");
    EXPECT_EQ(rec->calls()[4].handle, b);
    EXPECT_FALSE(audio().isMusicPlaying());  // effects are not music
}

TEST_F(AudioTest, VolumesAreKeptWithinZeroAndOne) {
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
    struct Case {
        float given, kept;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {-0.5f, 0.0f}, {3.0f, 1.0f}, {NAN, 0.0f}};
    // Both the getter and the last recorded call must show the kept value: -0.5 is kept as 0 and 3
    // as 1. NaN compares false with every number, so it needs its own case; it must end as 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        audio().setMusicVolume(c.given);
        audio().setEffectsVolume(c.given);
        EXPECT_FLOAT_EQ(audio().musicVolume(), c.kept);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), c.kept);
        EXPECT_FLOAT_EQ(rec->calls().back().value, c.kept);
    }
}

TEST_F(AudioTest, EndingTwiceIsHarmless) {
    audio().playMusic("Sounds/bgm_b_end_01.mp3", true);
    audio().end();
    audio().end();
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_EQ(rec->currentMusic(), "");  // ending lets the music go as a stop does
    // Two end calls leave one record: the second finds nothing in use and is not passed on.
    EXPECT_EQ(names(), (std::vector<std::string>{"playMusic", "end"}));
    audio().playEffect("Sounds/fx_item_00_01.wav");  // used again, so a later end counts
    audio().end();
    EXPECT_EQ(names(), (std::vector<std::string>{"playMusic", "end", "playEffect", "end"}));
}

class MockBackend : public AudioBackend {
public:
    MOCK_METHOD(void, preloadMusic, (const std::string&), (override));
    MOCK_METHOD(void, playMusic, (const std::string&, bool), (override));
    MOCK_METHOD(void, pauseMusic, (), (override));
    MOCK_METHOD(void, resumeMusic, (), (override));
    MOCK_METHOD(void, stopMusic, (bool), (override));
    MOCK_METHOD(void, setMusicVolume, (float), (override));
    MOCK_METHOD(float, musicVolume, (), (const, override));
    MOCK_METHOD(bool, isMusicPlaying, (), (const, override));
    MOCK_METHOD(void, preloadEffect, (const std::string&), (override));
    MOCK_METHOD(unsigned, playEffect, (const std::string&), (override));
    MOCK_METHOD(void, stopEffect, (unsigned), (override));
    MOCK_METHOD(void, unloadEffect, (const std::string&), (override));
    MOCK_METHOD(void, setEffectsVolume, (float), (override));
    MOCK_METHOD(float, effectsVolume, (), (const, override));
    MOCK_METHOD(void, end, (), (override));
};

TEST_F(AudioTest, PluggedBackendReceivesTheCalls) {
    auto owned = std::make_unique<testing::StrictMock<MockBackend>>();
    // The reference is taken before ownership moves to Audio, and may be used only while this
    // backend stays plugged in.
    MockBackend& mock = *owned;
    audio().setBackend(std::move(owned));
    EXPECT_EQ(audio().recorder(), nullptr);

    // StrictMock fails on a call with no expectation, and the sequence fixes the order. The -2
    // must therefore arrive as 0, and the second end must stop inside Audio, since its expectation
    // allows one call.
    testing::InSequence order;
    EXPECT_CALL(mock, playMusic("Sounds/bgm_b_s_01.mp3", true));
    EXPECT_CALL(mock, isMusicPlaying()).WillOnce(testing::Return(true));
    EXPECT_CALL(mock, playEffect("Sounds/fx_laser_00_01.wav")).WillOnce(testing::Return(41u));
    EXPECT_CALL(mock, setEffectsVolume(0.0f));
    EXPECT_CALL(mock, end());
    audio().playMusic("Sounds/bgm_b_s_01.mp3", true);
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_EQ(audio().playEffect("Sounds/fx_laser_00_01.wav"), 41u);
    audio().setEffectsVolume(-2.0f);
    audio().end();
    audio().end();

    // gMock checks its expectations when the mock is destroyed, so the shared object should not
    // keep it past this test.
    audio().setBackend(nullptr);
    EXPECT_NE(audio().recorder(), nullptr);
}

}  // namespace
