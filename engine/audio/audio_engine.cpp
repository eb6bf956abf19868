#include "engine/audio/audio_engine.h"

#include "engine/audio/recording_audio.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& sharedBackend() {
    static std::unique_ptr<AudioEngine> backend;
    return backend;
}

} // namespace

AudioEngine& AudioEngine::shared() {
    auto& backend = sharedBackend();
    if (!backend) {
        backend = std::make_unique<RecordingAudio>();
    }
    return *backend;
}

std::unique_ptr<AudioEngine> AudioEngine::setShared(std::unique_ptr<AudioEngine> backend) {
    auto previous = std::move(sharedBackend());
    sharedBackend() = std::move(backend);
    return previous;
}

} // namespace engine
