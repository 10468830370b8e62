#pragma once

#include <cstdint>

#include "core/Singleton.h"

// Music ids: 0-7 index the database manager's music-file table; BGM_NONE is never played.
enum enBgm : int32_t {
    BGM_MAIN = 0,
    BGM_MAIN_HARD = 1,
    BGM_STAGE_A = 2,
    BGM_STAGE_B = 3,
    BGM_FINAL_BOSS = 4,
    BGM_BOSS = 5,
    BGM_SNOW = 6,
    BGM_ENDING = 7,
    BGM_NONE = 8,
};

// Sound-effect ids, each naming one file of the database manager's effect table.
enum enEffect : int32_t {
    FX_START_PLAY = 0,
    FX_BOSS_SNOW = 1,
    FX_BOSS_LASER = 2,
    FX_BOSS_BODY = 3,
    FX_BOSS_MOUSE = 4,
    FX_BOSS_DEATH = 5,
    FX_BOSS_ENEMY = 6,
    FX_BOSS2_SNOW = 7,
    FX_BOSS2_ENEMY_A = 8,
    FX_BOSS2_ENEMY_B = 9,
    FX_BOSS3_SNOW = 10,
    FX_BOSS3_DEATH = 11,
    FX_BOSS3_ENEMY = 12,
    FX_BOSS4_DEATH = 13,
    FX_BOSS4_ENEMY = 14,
    FX_BOSS5_ENEMY = 15,
    FX_BONUS = 16,
    FX_LIFE_UP = 17,
    FX_STAGE_BOSS = 18,
    FX_GAMEOVER_A = 19,
    FX_GAMEOVER_B = 20,
    FX_BUTTON = 21,
    FX_APPEAR = 22,
    FX_DEATH = 23,
    FX_ENEMY_KILL = 24,
    FX_ITEM = 25,
    FX_JUMP = 26,
    FX_LASER = 27,
    FX_SNOW_BOOM = 28,
    FX_SNOW_BYE = 29,
    FX_SNOW_HIT = 30,
    FX_SNOW_KICK = 31,
    FX_STAGE_NEXT = 32,
};

// The game's access to the engine's audio. It remembers the music it last started, so
// asking again for the music that already plays does not restart it. Ids outside the
// tables (music 0-7, effects 0-32) do nothing.
class CSoundManager : public CSingleton<CSoundManager> {
public:
    static constexpr int kBgmCount = 8;
    static constexpr int kEffectCount = 33;

    CSoundManager() = default;
    // Ends the engine's audio.
    ~CSoundManager();

    void playBGM(enBgm id, bool release, bool loop);
    void playBGMType(enBgm id, bool release, bool loop);
    // The music of the current level index; boss levels and levels outside 0-49 keep what plays.
    void playStageBGM(bool first, bool loop);
    void stopBGM(bool release);
    // The release flag has no effect: the music's data is never released when it stops.
    void stopBackgroundMusic(bool release);
    void playBackgroundMusic(const char* fileName, bool loop);
    void preloadBackgroundMusic(const char* fileName);
    bool isBackgroundMusicPlaying();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    void setEffectsVolume(float volume);
    void playEffectType(enEffect id);
    unsigned playEffect(const char* fileName);
    void stopEffect(int handle);
    void preLoadEffect(const char* fileName);
    void unloadEffect(const char* fileName);

private:
    enBgm m_eCurrentBgm = BGM_NONE;
};
