#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace host {

// The engine's audio played through SDL2_mixer. Paths are data-file paths; a sound that
// is missing or cannot be decoded is reported once and then stays silent.
class MixerAudioBackend : public engine::AudioBackend {
public:
    // Opens the audio device; null when the machine has none (the caller stays silent).
    static std::unique_ptr<MixerAudioBackend> open(int chunkSamples = 1024);
    // Frees every sound and closes the device.
    ~MixerAudioBackend() override;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic(bool release) override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return m_musicVolume; }
    bool isMusicPlaying() const override;
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path) override;
    void stopEffect(unsigned handle) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }
    void end() override;

    // Sounds held in memory now (tests).
    std::size_t loadedMusic() const { return m_music.size(); }
    std::size_t loadedEffects() const { return m_chunks.size(); }

private:
    MixerAudioBackend() = default;
    // Full path of a usable sound file, "" (reported the first time) when there is none.
    std::string resolve(const std::string& path);
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);

    std::map<std::string, Mix_Music*> m_music;
    std::map<std::string, Mix_Chunk*> m_chunks;
    std::set<std::string> m_unusable;
    std::string m_current;                  // music last started
    std::vector<unsigned> m_channelHandle;  // handle of the effect last started on each channel
    unsigned m_nextHandle = 1;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

}  // namespace host
