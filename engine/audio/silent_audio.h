#pragma once

#include "engine/audio/audio_engine.h"

#include <string>

namespace engine {

// A backend that plays nothing and remembers nothing but the music state the calls imply, as a real
// device would: for benchmarks and long headless runs, where even a bounded record is work nobody
// reads.
class SilentAudio : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    MusicStatus musicState() const override { return music_; }

    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file) override;

private:
    MusicStatus music_;
};

} // namespace engine
