/*
 * Tracks the music a device would be playing without making a sound: starting, pausing, resuming
 * and stopping only rewrite `music_`, which musicState() returns. Pause and resume act only from
 * the opposite state, otherwise changing nothing.
 */
#include "engine/audio/silent_audio.h"

namespace engine {

void SilentAudio::preloadBackgroundMusic(const std::string& /*file*/) {}

void SilentAudio::playBackgroundMusic(const std::string& file, bool /*loop*/) {
    music_ = {MusicState::Playing, file};
}

void SilentAudio::pauseBackgroundMusic() {
    if (music_.state == MusicState::Playing) {
        music_.state = MusicState::Paused;
    }
}

void SilentAudio::resumeBackgroundMusic() {
    if (music_.state == MusicState::Paused) {
        music_.state = MusicState::Playing;
    }
}

void SilentAudio::stopBackgroundMusic() {
    music_ = {};
}

void SilentAudio::preloadEffect(const std::string& /*file*/) {}

void SilentAudio::playEffect(const std::string& /*file*/) {}

} // namespace engine
