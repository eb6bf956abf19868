/*
 * Holds the one backend that sound goes through and, apart from it, the player's volumes, so that
 * replacing the backend does not lose them.
 */
#include "engine/audio/audio_engine.h"

#include "engine/audio/recording_audio.h"

#include <algorithm>

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& sharedBackend() {
    static std::unique_ptr<AudioEngine> backend;
    return backend;
}

struct Volumes {
    int music = 100;
    int effects = 100;
};

Volumes& volumes() {
    static Volumes v;
    return v;
}

} // namespace

void AudioEngine::setVolumes(int musicPercent, int effectsPercent) {
    // Stored before applyVolumes, which has to see the new values; 130 is kept as 100 and −5 as 0.
    volumes() = {std::clamp(musicPercent, 0, 100), std::clamp(effectsPercent, 0, 100)};
    shared().applyVolumes();
}

int AudioEngine::musicVolume() {
    return volumes().music;
}

int AudioEngine::effectsVolume() {
    return volumes().effects;
}

AudioEngine& AudioEngine::shared() {
    auto& backend = sharedBackend();
    if (!backend) {
        backend = std::make_unique<RecordingAudio>();
    }
    return *backend;
}

std::unique_ptr<AudioEngine> AudioEngine::setShared(std::unique_ptr<AudioEngine> backend) {
    // The old backend moves out to the caller, who then owns it. After a null, the next shared()
    // call builds a new RecordingAudio.
    auto previous = std::move(sharedBackend());
    sharedBackend() = std::move(backend);
    if (sharedBackend()) {
        sharedBackend()->applyVolumes();
    }
    return previous;
}

} // namespace engine
