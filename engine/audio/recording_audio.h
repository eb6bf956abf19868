#pragma once

#include "engine/audio/silent_audio.h"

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

// A silent backend that remembers the calls in order, for tests, the headless platform and the
// script driver. It keeps the music state the calls imply, as a real device would.
//
// The record is a bounded history, never the whole run: a headless hour of play would otherwise
// keep every effect it ever played. A reader that takes the effects played at least every
// kHistoryLimit / 2 calls (a script dump, a test's check) misses none.
class RecordingAudio : public SilentAudio {
public:
    // The most calls kept. When the history is full its older half is dropped, so recording costs
    // the same on average whatever the run's length; raising it keeps more for readers that read
    // seldom, at the price of memory.
    static constexpr std::size_t kHistoryLimit = 1024;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;

    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file) override;

    // The calls since the start (or the last `clear`), oldest first: all of them up to
    // kHistoryLimit, the newest ones after that.
    const std::vector<AudioCall>& calls() const { return calls_; }
    // Calls dropped from the history before `takeEffectsPlayed` had handed them out.
    std::size_t droppedUnread() const { return droppedUnread_; }
    // The effects played since the previous call of this function (or since `clear`), in order.
    std::vector<std::string> takeEffectsPlayed();
    // Forgets every call; the music state stays.
    void clear();

private:
    void record(AudioCall::Kind kind, const std::string& file = {}, bool loop = false);
    void dropOlderHalf();

    std::vector<AudioCall> calls_;
    std::size_t effectsReadUpTo_ = 0;
    std::size_t droppedUnread_ = 0;
};

} // namespace engine
