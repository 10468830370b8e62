/*
 * Checks which backend calls the sound manager makes for music and effects, using the recorded
 * audio calls. The manager remembers the current music, and most decisions follow from that: the
 * same id is not started again, another id stops the old music first, and a stop makes the manager
 * forget it. Clearing the recorded calls does not touch this memory, so steps within a test build
 * on each other.
 */
#include <gtest/gtest.h>

#include "tests/core/GameFixture.h"

namespace {

const std::string kMain = "Sounds/bgm_main_basic_00.mp3";
const std::string kHard = "Sounds/bgm_main_hard_00.mp3";
const std::string kStageA = "Sounds/bgm_b_s_01.mp3";
const std::string kStageB = "Sounds/bgm_b_s_02.mp3";

class SoundManagerTest : public GameTest {
protected:
    static CSoundManager* sound() { return CSoundManager::GetSingleton(); }
    // The backend calls that touch the music, as "name path" lines (paths only for play).
    static std::vector<std::string> Music() {
        std::vector<std::string> lines;
        for (const engine::AudioCall& call : audio().calls()) {
            if (call.name == "playMusic") lines.push_back("play " + call.path);
            if (call.name == "stopMusic") lines.push_back(call.flag ? "stop release" : "stop");
            if (call.name == "pauseMusic" || call.name == "resumeMusic") lines.push_back(call.name);
        }
        return lines;
    }
};

TEST_F(SoundManagerTest, MusicAlreadyCurrentIsNotRestarted) {
    sound()->playBGM(BGM_MAIN, true, true);  // nothing plays yet: no stop before it
    EXPECT_EQ(Music(), std::vector<std::string>{"play " + kMain});
    audio().clear();

    sound()->playBGM(BGM_MAIN, true, true);
    sound()->pauseBackgroundMusic();
    sound()->playBGM(BGM_MAIN, true, true);  // also when paused
    EXPECT_EQ(Music(), std::vector<std::string>{"pauseMusic"});
    audio().clear();

    // A new id stops what plays, never asking to release it, and loops as asked.
    sound()->resumeBackgroundMusic();
    sound()->playBGM(BGM_MAIN_HARD, true, false);
    EXPECT_EQ(Music(), (std::vector<std::string>{"resumeMusic", "stop", "play " + kHard}));
    // The last call is the playMusic of the hard music, so this flag is the loop argument, false
    // as passed.
    EXPECT_FALSE(audio().calls().back().flag);
}

TEST_F(SoundManagerTest, StopForgetsTheCurrentMusic) {
    sound()->playBGM(BGM_MAIN, false, true);
    // Release is asked for here and in the second stop, yet plain "stop" is expected for both: the
    // argument is not passed on to the backend.
    sound()->stopBGM(true);
    sound()->playBGM(BGM_MAIN, false, true);
    sound()->stopBackgroundMusic(true);
    sound()->playBGM(BGM_MAIN, false, true);
    EXPECT_EQ(Music(), (std::vector<std::string>{"play " + kMain, "stop", "play " + kMain, "stop", "play " + kMain}));
}

TEST_F(SoundManagerTest, StageMusicFollowsTheLevelAndLeavesBossLevelsAlone) {
    // The steps run in order on one manager. Level 8 is silent because level 0 already started
    // that music, and 10 changes it. Boss levels such as 9 and 39 change nothing, nor do -1 and
    // 50, which lie outside the levels.
    struct Step {
        int level;
        const char* expected;  // nullptr: no music call
    } const steps[] = {
        {0, "play Sounds/bgm_b_s_01.mp3"},
        {8, nullptr},
        {9, nullptr},
        {10, "play Sounds/bgm_b_s_02.mp3"},
        {19, nullptr},
        {38, nullptr},
        {39, nullptr},
        {40, "play Sounds/bgm_b_s_01.mp3"},
        {48, nullptr},
        {49, nullptr},
        {-1, nullptr},
        {50, nullptr},
    };
    for (const Step& step : steps) {
        // Empties the record only; the current music stays known, and the silent steps need that.
        audio().clear();
        game()->SetCurrentLevel(step.level);
        sound()->playStageBGM(true, true);
        std::vector<std::string> music;
        for (const std::string& line : Music()) {
            // Tests for the prefix, dropping the "stop" line that a change of music puts before
            // its "play" line.
            if (line.rfind("play", 0) == 0) music.push_back(line);
        }
        EXPECT_EQ(music, step.expected ? std::vector<std::string>{step.expected} : std::vector<std::string>{})
            << "level " << step.level;
    }
}

TEST_F(SoundManagerTest, PauseAndResumeOnlyWhenTheyChangeSomething) {
    // None of the three calls may leave a pause or resume in the record: there is nothing to pause
    // here, and nothing is paused below.
    sound()->pauseBackgroundMusic();  // nothing plays
    sound()->playBGM(BGM_STAGE_A, false, true);
    sound()->resumeBackgroundMusic();  // plays already
    EXPECT_EQ(Music(), std::vector<std::string>{"play " + kStageA});
}

TEST_F(SoundManagerTest, EffectsPlayByIdAndIdsOutsideTheTablesDoNothing) {
    // Bonus and life-up share one sound file, so two different ids give the same line.
    sound()->playEffectType(FX_BONUS);
    sound()->playEffectType(FX_LIFE_UP);
    sound()->playEffectType(FX_BUTTON);
    // 33 and -1 lie outside the effect table and must not reach the backend at all.
    sound()->playEffectType(static_cast<enEffect>(33));
    sound()->playEffectType(static_cast<enEffect>(-1));
    sound()->playBGM(BGM_NONE, false, true);
    sound()->playBGM(static_cast<enBgm>(-2), false, true);
    EXPECT_EQ(AudioCalls("playEffect"),
              (std::vector<std::string>{"playEffect Sounds/fx_bonus_00_01.wav", "playEffect Sounds/fx_bonus_00_01.wav",
                                        "playEffect Sounds/fx_button_00_01.wav"}));
    EXPECT_TRUE(Music().empty());
    sound()->playBGM(BGM_STAGE_B, false, true);  // BGM_NONE did not become the current music
    EXPECT_EQ(Music(), std::vector<std::string>{"play " + kStageB});
}

TEST_F(SoundManagerTest, DestroyingTheManagerEndsTheAudioOnce) {
    sound()->playBGM(BGM_MAIN, false, true);
    CSoundManager::DestroySingleton();
    engine::Audio::shared().end();  // the application's second end is harmless
    int ends = 0;
    // Each comparison adds 0 or 1. Destroying the manager and the explicit call both end the
    // audio, but only one "end" is recorded.
    for (const engine::AudioCall& call : audio().calls()) ends += call.name == "end";
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(audio().isMusicPlaying());
}

}  // namespace
