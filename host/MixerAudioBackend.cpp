#include "host/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace host {
namespace {

const int kChannels = 16;

int mixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(int chunkSamples) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, chunkSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    b->m_channelHandle.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    end();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioBackend::resolve(const std::string& path) {
    if (m_unusable.count(path)) return {};
    std::string full = engine::FileSystem::shared().fullPath(path);  // says why when missing
    if (full.empty()) m_unusable.insert(path);
    return full;
}

Mix_Music* MixerAudioBackend::music(const std::string& path) {
    auto it = m_music.find(path);
    if (it != m_music.end()) return it->second;
    std::string full = resolve(path);
    if (full.empty()) return nullptr;
    // By content, not by name: a tune named ".mp3" may hold wave data.
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    Mix_Music* m = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!m) {
        engine::reportError("audio: cannot decode music \"%s\": %s", path.c_str(), Mix_GetError());
        m_unusable.insert(path);
        return nullptr;
    }
    m_music[path] = m;
    return m;
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) return it->second;
    std::string full = resolve(path);
    if (full.empty()) return nullptr;
    Mix_Chunk* c = Mix_LoadWAV(full.c_str());
    if (!c) {
        engine::reportError("audio: cannot decode sound \"%s\": %s", path.c_str(), Mix_GetError());
        m_unusable.insert(path);
        return nullptr;
    }
    m_chunks[path] = c;
    return c;
}

void MixerAudioBackend::preloadMusic(const std::string& path) { music(path); }

void MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* m = music(path);
    m_current = path;
    if (!m) {
        Mix_HaltMusic();  // the old tune does not go on in place of a missing one
        return;
    }
    Mix_PlayMusic(m, loop ? -1 : 1);
}

void MixerAudioBackend::pauseMusic() { Mix_PauseMusic(); }

void MixerAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

void MixerAudioBackend::stopMusic(bool release) {
    Mix_HaltMusic();
    if (release) {
        auto it = m_music.find(m_current);
        if (it != m_music.end()) {
            Mix_FreeMusic(it->second);
            m_music.erase(it);
        }
    }
    m_current.clear();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    m_musicVolume = volume;
    Mix_VolumeMusic(mixerVolume(volume));
}

bool MixerAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

void MixerAudioBackend::preloadEffect(const std::string& path) { chunk(path); }

unsigned MixerAudioBackend::playEffect(const std::string& path) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    const int channel = Mix_PlayChannel(-1, c, 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_channelHandle.size()) return 0;  // all channels busy
    const unsigned handle = m_nextHandle++;
    if (m_nextHandle == 0) m_nextHandle = 1;
    m_channelHandle[static_cast<std::size_t>(channel)] = handle;
    return handle;
}

void MixerAudioBackend::stopEffect(unsigned handle) {
    if (handle == 0) return;
    for (std::size_t ch = 0; ch < m_channelHandle.size(); ++ch)
        if (m_channelHandle[ch] == handle) {
            // A finished effect's channel may carry another one by now only under a new handle.
            if (Mix_Playing(static_cast<int>(ch))) Mix_HaltChannel(static_cast<int>(ch));
            m_channelHandle[ch] = 0;
        }
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) {
        Mix_FreeChunk(it->second);  // stops the channels still playing it first
        m_chunks.erase(it);
    }
    m_unusable.erase(path);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    Mix_Volume(-1, mixerVolume(volume));
}

void MixerAudioBackend::end() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& kv : m_music) Mix_FreeMusic(kv.second);
    for (auto& kv : m_chunks) Mix_FreeChunk(kv.second);
    m_music.clear();
    m_chunks.clear();
    m_current.clear();
    std::fill(m_channelHandle.begin(), m_channelHandle.end(), 0u);
}

}  // namespace host
