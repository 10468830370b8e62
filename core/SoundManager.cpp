/*
 * Plays music and effects by id or by file name, taking the names from the database manager and
 * the sound from the engine's shared audio. Requests by music id go through playBGM, which
 * remembers the id so that a repeated request leaves the music running; stopping forgets it.
 * Requests by file name bypass that memory.
 */
#include "core/SoundManager.h"

#include "core/GameManager.h"
#include "core/LevelRules.h"
#include "data/DBManager.h"
#include "engine/Audio.h"

namespace {

engine::Audio& Audio() { return engine::Audio::shared(); }

}  // namespace

CSoundManager::~CSoundManager() { Audio().end(); }

void CSoundManager::playBGM(enBgm id, bool release, bool loop) {
    if (id == m_eCurrentBgm) return;
    // Tested before anything is stopped, so an id outside the table leaves the current music
    // playing.
    if (id < 0 || id >= kBgmCount) return;
    if (Audio().isMusicPlaying()) stopBackgroundMusic(release);
    // Has to follow the stop above, which resets the remembered id to BGM_NONE.
    m_eCurrentBgm = id;
    playBackgroundMusic(CSingleton<CDBManager>::GetSingleton()->GetBgmName(id), loop);
}

void CSoundManager::playBGMType(enBgm /*id*/, bool /*release*/, bool /*loop*/) {}

void CSoundManager::playStageBGM(bool /*first*/, bool loop) {
    const int level = CSingleton<CGameManager>::GetSingleton()->GetCurrentLevel();
    if (!IsLevel(level) || IsBossLevel(level)) return;
    // Worlds 1 and 5 share one stage music, worlds 2 to 4 the other.
    const int world = GetLevelWorld(level);
    // Stages sharing a track map to the same id, so moving from world 2 to world 3 does not
    // restart the music.
    playBGM(world == 1 || world == kWorldCount ? BGM_STAGE_A : BGM_STAGE_B, false, loop);
}

void CSoundManager::stopBGM(bool release) { stopBackgroundMusic(release); }

void CSoundManager::stopBackgroundMusic(bool /*release*/) {
    // Forgetting the id lets playBGM start the same music again after a stop.
    m_eCurrentBgm = BGM_NONE;
    Audio().stopMusic(false);
}

void CSoundManager::playBackgroundMusic(const char* fileName, bool loop) {
    if (fileName != nullptr) Audio().playMusic(fileName, loop);
}

void CSoundManager::preloadBackgroundMusic(const char* fileName) {
    if (fileName != nullptr) Audio().preloadMusic(fileName);
}

bool CSoundManager::isBackgroundMusicPlaying() { return Audio().isMusicPlaying(); }

void CSoundManager::pauseBackgroundMusic() {
    if (Audio().isMusicPlaying()) Audio().pauseMusic();
}

void CSoundManager::resumeBackgroundMusic() {
    // Skipped while music is playing, so an unmatched resume does nothing.
    if (!Audio().isMusicPlaying()) Audio().resumeMusic();
}

void CSoundManager::setBackgroundMusicVolume(float volume) { Audio().setMusicVolume(volume); }

void CSoundManager::setEffectsVolume(float volume) { Audio().setEffectsVolume(volume); }

void CSoundManager::playEffectType(enEffect id) {
    if (id < 0 || id >= kEffectCount) return;
    playEffect(CSingleton<CDBManager>::GetSingleton()->GetEffectName(id));
}

// Returns the engine's handle for stopEffect, or 0 when there is no name to play.
unsigned CSoundManager::playEffect(const char* fileName) {
    if (fileName == nullptr) return 0;
    return Audio().playEffect(fileName);
}

void CSoundManager::stopEffect(int handle) { Audio().stopEffect(static_cast<unsigned>(handle)); }

void CSoundManager::preLoadEffect(const char* fileName) {
    if (fileName != nullptr) Audio().preloadEffect(fileName);
}

void CSoundManager::unloadEffect(const char* fileName) {
    if (fileName != nullptr) Audio().unloadEffect(fileName);
}
