#pragma once

#include "engine/audio/audio_engine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// One request made of the audio engine.
struct AudioCall {
    enum class Kind {
        PreloadMusic,
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
        PreloadEffect,
        PlayEffect
    };
    Kind kind;
    // The file named by the call; empty for pause, resume and stop.
    std::string file;
    // For PlayMusic: whether it loops.
    bool loop = false;

    bool operator==(const AudioCall&) const = default;
};

// "playEffect jump.ogg", "playMusic background.ogg loop", "pauseMusic": one call as a line of text
// for logs and scripts.
std::string describe(const AudioCall& call);

// A silent backend that remembers every call in order, for tests, the headless platform and the
// script driver. It keeps the music state the calls imply, as a real device would.
class RecordingAudio : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    MusicStatus musicState() const override { return music_; }

    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file) override;

    // Every call since the start (or the last `clear`), oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    // The effects played since the previous call of this function (or since `clear`), in order.
    std::vector<std::string> takeEffectsPlayed();
    // Forgets every call; the music state stays.
    void clear();

private:
    void record(AudioCall::Kind kind, const std::string& file = {}, bool loop = false);

    std::vector<AudioCall> calls_;
    std::size_t effectsReadUpTo_ = 0;
    MusicStatus music_;
};

} // namespace engine
