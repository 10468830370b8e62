/*
 * Plays music and sound effects through SDL2_mixer, whose functions are looked up at run time.
 * open() loads the library, starts SDL audio and opens the device, and returns null if one of
 * these fails. Music and effects are decoded on first use and cached by path, while paths that
 * failed are remembered so that they are not tried and reported again. An effect is known to
 * callers by a handle, kept in a table by mixer channel, and 0 means no effect. end() stops
 * playback and empties the caches but leaves the device open; the destructor closes it.
 */
#include "host/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace host {
namespace {

// The number of effects that can sound at once, if the mixer grants them all; music does not use
// up a channel.
const int kChannels = 16;

// SDL2_mixer is opened only when sound is wanted: linked in, it and the codec libraries it
// needs would be loaded and set up by every run, headless ones too.
struct Mixer {
    // decltype takes the signatures from the mixer's header without making a link-time reference
    // to the functions. A new entry also needs its load() call in loadMixer().
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_LoadMUS_RW) LoadMUS_RW;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_PauseMusic) PauseMusic;
    decltype(&::Mix_PausedMusic) PausedMusic;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_PlayMusic) PlayMusic;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
    decltype(&::Mix_Quit) Quit;
    decltype(&::Mix_ResumeMusic) ResumeMusic;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_VolumeMusic) VolumeMusic;
};

template <typename F>
bool load(void* lib, F& fn, const char* name) {
    fn = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
    return fn != nullptr;
}

// The mixer's functions, loaded on first use; null when the library cannot be loaded.
const Mixer* loadMixer() {
    static Mixer m;
    // Becomes 1 when everything was found and 0 when not. The result stands for the rest of the
    // run, so a failure is reported once.
    static int state = -1;  // not tried yet
    if (state < 0) {
        void* lib = SDL_LoadObject(TANDREL_MIXER_LIBRARY);
        // The chain stops at the first name not found, and one missing function counts as no mixer
        // at all, so callers need not check single pointers.
        state = lib && load(lib, m.AllocateChannels, "Mix_AllocateChannels") &&
                load(lib, m.CloseAudio, "Mix_CloseAudio") && load(lib, m.FreeChunk, "Mix_FreeChunk") &&
                load(lib, m.FreeMusic, "Mix_FreeMusic") && load(lib, m.HaltChannel, "Mix_HaltChannel") &&
                load(lib, m.HaltMusic, "Mix_HaltMusic") && load(lib, m.LoadMUS_RW, "Mix_LoadMUS_RW") &&
                load(lib, m.LoadWAV_RW, "Mix_LoadWAV_RW") && load(lib, m.OpenAudio, "Mix_OpenAudio") &&
                load(lib, m.PauseMusic, "Mix_PauseMusic") && load(lib, m.PausedMusic, "Mix_PausedMusic") &&
                load(lib, m.PlayChannel, "Mix_PlayChannel") && load(lib, m.PlayMusic, "Mix_PlayMusic") &&
                load(lib, m.Playing, "Mix_Playing") && load(lib, m.PlayingMusic, "Mix_PlayingMusic") &&
                load(lib, m.Quit, "Mix_Quit") && load(lib, m.ResumeMusic, "Mix_ResumeMusic") &&
                load(lib, m.Volume, "Mix_Volume") && load(lib, m.VolumeMusic, "Mix_VolumeMusic");
        if (!state) engine::reportError("audio: cannot load the mixer library: %s", SDL_GetError());
    }
    return state ? &m : nullptr;
}

// Only a backend that was opened calls the mixer, so it is loaded by then.
const Mixer& mix() { return *loadMixer(); }

// MIX_MAX_VOLUME is 128, so 1.0 gives 128 and 0.5 gives 64. Rounding takes 0.7 (89.6) to 90.
int mixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(int chunkSamples) {
    if (!loadMixer()) return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    // 44100 Hz stereo. chunkSamples sets the device buffer and with it the delay: 1024 samples
    // last about 23 ms. On failure the audio subsystem started above is shut down again.
    if (mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, chunkSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    // Sized by the count the mixer reports, not by kChannels, so that a channel number can index
    // the table.
    b->m_channelHandle.assign(static_cast<std::size_t>(mix().AllocateChannels(kChannels)), 0);
    mix().VolumeMusic(MIX_MAX_VOLUME);
    mix().Volume(-1, MIX_MAX_VOLUME);
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Music and chunks must be freed while the device is still open, so this comes before
    // CloseAudio().
    end();
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudioBackend::resolve(const std::string& path) {
    // The set is shared by music and effects: a path that failed as one is refused as the other
    // too.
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
    // The 1 hands the stream to the mixer, which closes it.
    Mix_Music* m = rw ? mix().LoadMUS_RW(rw, 1) : nullptr;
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
    Mix_Chunk* c = mix().LoadWAV_RW(SDL_RWFromFile(full.c_str(), "rb"), 1);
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
    // Set even when the tune could not be loaded; stopMusic() then finds no cache entry for it and
    // frees nothing.
    m_current = path;
    if (!m) {
        mix().HaltMusic();  // the old tune does not go on in place of a missing one
        return;
    }
    // For music, -1 repeats without end and 1 plays it once. PlayChannel() in playEffect() counts
    // extra repeats instead, so there 0 means once.
    mix().PlayMusic(m, loop ? -1 : 1);
}

void MixerAudioBackend::pauseMusic() { mix().PauseMusic(); }

void MixerAudioBackend::resumeMusic() { mix().ResumeMusic(); }

void MixerAudioBackend::stopMusic(bool release) {
    mix().HaltMusic();
    if (release) {
        // Only the tune last passed to playMusic() is freed, and only after the halt above.
        // Erasing the entry makes a later play load it again instead of using a freed pointer.
        auto it = m_music.find(m_current);
        if (it != m_music.end()) {
            mix().FreeMusic(it->second);
            m_music.erase(it);
        }
    }
    m_current.clear();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    m_musicVolume = volume;
    mix().VolumeMusic(mixerVolume(volume));
}

// The mixer still counts paused music as playing, so the pause has to be asked for separately.
bool MixerAudioBackend::isMusicPlaying() const { return mix().PlayingMusic() && !mix().PausedMusic(); }

void MixerAudioBackend::preloadEffect(const std::string& path) { chunk(path); }

unsigned MixerAudioBackend::playEffect(const std::string& path) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // -1 picks the first free channel, and the call gives -1 when there is none; the new effect is
    // then dropped rather than cutting off another.
    const int channel = mix().PlayChannel(-1, c, 0);
    if (channel < 0 || static_cast<std::size_t>(channel) >= m_channelHandle.size()) return 0;  // all channels busy
    const unsigned handle = m_nextHandle++;
    // After the counter wraps round, 0 is skipped because it stands for failure and for an unused
    // channel.
    if (m_nextHandle == 0) m_nextHandle = 1;
    // Replaces the handle of the effect that had the channel before. If effect 5 ended on channel
    // 2 and effect 6 now plays there, stopEffect(5) finds no match and leaves 6 alone.
    m_channelHandle[static_cast<std::size_t>(channel)] = handle;
    return handle;
}

void MixerAudioBackend::stopEffect(unsigned handle) {
    // Channels without an effect hold 0 in the table, so a search for 0 would match them.
    if (handle == 0) return;
    for (std::size_t ch = 0; ch < m_channelHandle.size(); ++ch)
        if (m_channelHandle[ch] == handle) {
            // A finished effect's channel may carry another one by now only under a new handle.
            if (mix().Playing(static_cast<int>(ch))) mix().HaltChannel(static_cast<int>(ch));
            m_channelHandle[ch] = 0;
        }
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) {
        mix().FreeChunk(it->second);  // stops the channels still playing it first
        m_chunks.erase(it);
    }
    // Gives a path that failed earlier another chance at its next use.
    m_unusable.erase(path);
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    m_effectsVolume = volume;
    mix().Volume(-1, mixerVolume(volume));
}

// Playback is halted before the data it reads is freed. Calling this twice does no harm, as the
// caches are then empty, and later calls can load and play again. Paths marked unusable stay
// marked.
void MixerAudioBackend::end() {
    mix().HaltMusic();
    mix().HaltChannel(-1);
    for (auto& kv : m_music) mix().FreeMusic(kv.second);
    for (auto& kv : m_chunks) mix().FreeChunk(kv.second);
    m_music.clear();
    m_chunks.clear();
    m_current.clear();
    // The handle counter is not reset, so handles given out before this do not match effects
    // started soon after.
    std::fill(m_channelHandle.begin(), m_channelHandle.end(), 0u);
}

}  // namespace host
