/*
 * Passes the game's music and effect calls on to a replaceable backend, and supplies the default
 * backend, which logs them instead of playing sound. Playback calls reach the backend through
 * use(), which clears m_ended, so end() gets through again after any further use. Volumes are
 * clamped on the way in, while the recorder stores what it is handed. The recorder logs each call
 * even when it changes no state.
 */
#include "engine/Audio.h"

namespace engine {
namespace {

float clampVolume(float v) {
    // Written as v <= 0, the test would be false for NaN, and NaN would then pass the second test
    // too and reach the backend. 1.7 gives 1 and -0.2 gives 0.
    if (!(v > 0.0f)) return 0.0f;  // also NaN
    return v > 1.0f ? 1.0f : v;
}

}  // namespace

AudioBackend::~AudioBackend() = default;

void RecordingAudioBackend::preloadMusic(const std::string& path) { record({"preloadMusic", path}); }

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    AudioCall call{"playMusic", path};
    call.flag = loop;
    record(call);
    m_music = path;
    m_playing = true;
    m_paused = false;
}

void RecordingAudioBackend::pauseMusic() {
    record({"pauseMusic"});
    // Only playing music can become paused, so a pause before any play, or after a stop, leaves
    // nothing for resumeMusic to start.
    if (m_playing) {
        m_playing = false;
        m_paused = true;
    }
}

void RecordingAudioBackend::resumeMusic() {
    record({"resumeMusic"});
    if (m_paused) {
        m_playing = true;
        m_paused = false;
    }
}

void RecordingAudioBackend::stopMusic(bool release) {
    AudioCall call{"stopMusic"};
    call.flag = release;
    record(call);
    m_music.clear();
    // Dropping the paused flag as well means a resumeMusic after a stop stays silent; music needs
    // a new playMusic.
    m_playing = m_paused = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    AudioCall call{"setMusicVolume"};
    call.value = volume;
    record(call);
    m_musicVolume = volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& path) { record({"preloadEffect", path}); }

unsigned RecordingAudioBackend::playEffect(const std::string& path) {
    AudioCall call{"playEffect", path};
    // Handles count up from 1, so the first two effects get 1 and 2. Clearing the call log does
    // not restart the count.
    call.handle = m_nextHandle++;
    record(call);
    return call.handle;
}

void RecordingAudioBackend::stopEffect(unsigned handle) {
    AudioCall call{"stopEffect"};
    call.handle = handle;
    record(call);
}

void RecordingAudioBackend::unloadEffect(const std::string& path) { record({"unloadEffect", path}); }

void RecordingAudioBackend::setEffectsVolume(float volume) {
    AudioCall call{"setEffectsVolume"};
    call.value = volume;
    record(call);
    m_effectsVolume = volume;
}

void RecordingAudioBackend::end() {
    record({"end"});
    // Volumes, the call log and the handle counter outlive the end.
    m_music.clear();
    m_playing = m_paused = false;
}

Audio& Audio::shared() {
    static Audio audio;
    return audio;
}

Audio::Audio() : m_backend(new RecordingAudioBackend()) {}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null argument becomes a new recorder, so m_backend is never null after this or the
    // constructor, and use() can dereference it unchecked.
    m_backend = backend ? std::move(backend) : std::unique_ptr<AudioBackend>(new RecordingAudioBackend());
    // The new backend has not been ended yet, so the next end() must reach it.
    m_ended = false;
}

void Audio::preloadMusic(const std::string& path) { use().preloadMusic(path); }
void Audio::playMusic(const std::string& path, bool loop) { use().playMusic(path, loop); }
void Audio::pauseMusic() { use().pauseMusic(); }
void Audio::resumeMusic() { use().resumeMusic(); }
void Audio::stopMusic(bool release) { use().stopMusic(release); }
void Audio::setMusicVolume(float volume) { use().setMusicVolume(clampVolume(volume)); }

void Audio::preloadEffect(const std::string& path) { use().preloadEffect(path); }
unsigned Audio::playEffect(const std::string& path) { return use().playEffect(path); }
void Audio::stopEffect(unsigned handle) { use().stopEffect(handle); }
void Audio::unloadEffect(const std::string& path) { use().unloadEffect(path); }
void Audio::setEffectsVolume(float volume) { use().setEffectsVolume(clampVolume(volume)); }

void Audio::end() {
    if (m_ended) return;
    m_ended = true;
    // Calls the backend directly, because use() would clear the flag just set and let a second
    // end() through.
    m_backend->end();
}

}  // namespace engine
