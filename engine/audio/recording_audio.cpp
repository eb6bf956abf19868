/*
 * Writes each audio request to a bounded list and passes the music calls that change state on to
 * SilentAudio. Preloads and effects are only recorded. effectsReadUpTo_ is an index into that
 * list, marking what takeEffectsPlayed has already gone through, so whatever removes entries from
 * the front must move it as well.
 */
#include "engine/audio/recording_audio.h"

#include <algorithm>

namespace engine {

std::string describe(const AudioCall& call) {
    using Kind = AudioCall::Kind;
    switch (call.kind) {
    case Kind::PreloadMusic:
        return "preloadMusic " + call.file;
    case Kind::PlayMusic:
        return "playMusic " + call.file + (call.loop ? " loop" : " once");
    case Kind::PauseMusic:
        return "pauseMusic";
    case Kind::ResumeMusic:
        return "resumeMusic";
    case Kind::StopMusic:
        return "stopMusic";
    case Kind::PreloadEffect:
        return "preloadEffect " + call.file;
    case Kind::PlayEffect:
        return "playEffect " + call.file;
    }
    // Reached only by a kind outside the enumerators.
    return {};
}

void RecordingAudio::record(AudioCall::Kind kind, const std::string& file, bool loop) {
    if (calls_.size() >= kHistoryLimit) {
        dropOlderHalf();
    }
    calls_.push_back({kind, file, loop});
}

// Drops the front half and shifts the read mark with it. With 1024 calls, 512 go: a mark at 700
// moves to 188 and nothing unread is lost; a mark at 300 moves to 0 and 212 calls count as unread,
// whatever their kind.
void RecordingAudio::dropOlderHalf() {
    const std::size_t dropped = calls_.size() / 2;
    // Needs the old mark, so it comes before the mark is lowered.
    droppedUnread_ += dropped - std::min(dropped, effectsReadUpTo_);
    effectsReadUpTo_ -= std::min(dropped, effectsReadUpTo_);
    calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(dropped));
}

void RecordingAudio::preloadBackgroundMusic(const std::string& file) {
    record(AudioCall::Kind::PreloadMusic, file);
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record(AudioCall::Kind::PlayMusic, file, loop);
    SilentAudio::playBackgroundMusic(file, loop);
}

void RecordingAudio::pauseBackgroundMusic() {
    record(AudioCall::Kind::PauseMusic);
    SilentAudio::pauseBackgroundMusic();
}

void RecordingAudio::resumeBackgroundMusic() {
    record(AudioCall::Kind::ResumeMusic);
    SilentAudio::resumeBackgroundMusic();
}

void RecordingAudio::stopBackgroundMusic() {
    record(AudioCall::Kind::StopMusic);
    SilentAudio::stopBackgroundMusic();
}

void RecordingAudio::preloadEffect(const std::string& file) {
    record(AudioCall::Kind::PreloadEffect, file);
}

void RecordingAudio::playEffect(const std::string& file) {
    record(AudioCall::Kind::PlayEffect, file);
}

std::vector<std::string> RecordingAudio::takeEffectsPlayed() {
    std::vector<std::string> effects;
    for (std::size_t i = effectsReadUpTo_; i < calls_.size(); ++i) {
        if (calls_[i].kind == AudioCall::Kind::PlayEffect) {
            effects.push_back(calls_[i].file);
        }
    }
    // The mark passes calls of other kinds too, so the next read starts after everything recorded
    // so far.
    effectsReadUpTo_ = calls_.size();
    return effects;
}

void RecordingAudio::clear() {
    calls_.clear();
    // The mark must not point past the emptied list, or later effects would be skipped.
    effectsReadUpTo_ = 0;
    droppedUnread_ = 0;
}

} // namespace engine
