#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where the audio calls end up. Paths are data-file paths as the game gives them.
class AudioBackend {
public:
    virtual ~AudioBackend();
    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic(bool release) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual unsigned playEffect(const std::string& path) = 0;
    virtual void stopEffect(unsigned handle) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
    virtual void end() = 0;
};

// One recorded backend call. Unused fields keep their defaults.
struct AudioCall {
    std::string name = {};  // the operation, e.g. "playMusic"
    std::string path = {};
    float value = 0;      // volume
    bool flag = false;    // loop for playMusic, release for stopMusic
    unsigned handle = 0;  // returned by playEffect, given to stopEffect
};

// The default backend: plays nothing, records every call, and keeps the music state
// (playing after play or resume, not after pause, stop or end) and the volumes.
class RecordingAudioBackend : public AudioBackend {
public:
    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic(bool release) override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return m_musicVolume; }
    bool isMusicPlaying() const override { return m_playing; }
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path) override;
    void stopEffect(unsigned handle) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return m_effectsVolume; }
    void end() override;

    const std::vector<AudioCall>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }
    // Path of the music last started, "" after a stop or end.
    const std::string& currentMusic() const { return m_music; }

private:
    void record(AudioCall call) { m_calls.push_back(std::move(call)); }

    std::vector<AudioCall> m_calls;
    std::string m_music;
    bool m_playing = false;
    bool m_paused = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextHandle = 1;
};

// The engine's audio: music and effects, forwarded to the backend. Volumes are clamped
// to 0..1. end() releases the backend's work; a second end() without use in between
// does nothing.
class Audio {
public:
    static Audio& shared();

    // Replaces the backend (the host plugs its own in); nullptr restores a fresh recorder.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }
    // The backend as a recorder, or nullptr when another backend is plugged in.
    RecordingAudioBackend* recorder() { return dynamic_cast<RecordingAudioBackend*>(m_backend.get()); }

    void preloadMusic(const std::string& path);
    void playMusic(const std::string& path, bool loop);
    void pauseMusic();
    void resumeMusic();
    void stopMusic(bool release = false);
    void setMusicVolume(float volume);
    float musicVolume() const { return m_backend->musicVolume(); }
    bool isMusicPlaying() const { return m_backend->isMusicPlaying(); }

    void preloadEffect(const std::string& path);
    unsigned playEffect(const std::string& path);
    void stopEffect(unsigned handle);
    void unloadEffect(const std::string& path);
    void setEffectsVolume(float volume);
    float effectsVolume() const { return m_backend->effectsVolume(); }

    void end();

private:
    Audio();
    AudioBackend& use() {
        m_ended = false;
        return *m_backend;
    }

    std::unique_ptr<AudioBackend> m_backend;
    bool m_ended = false;
};

}  // namespace engine
