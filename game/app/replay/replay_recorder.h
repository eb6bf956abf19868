#pragma once

#include "game/app/replay/replay.h"

#include <optional>
#include <string>

namespace engine {
class Controller;
}

namespace game {

// Writes down a session as it is played: the seed, the saved state as it stands when recording
// begins, every input the controller passes on and every step the session takes itself (launch,
// a stage opened, a saved value set by a script), each with the frame it came before.
class ReplayRecorder {
public:
    ReplayRecorder(engine::Controller& controller, std::optional<unsigned> seed, bool mute);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void note(ReplayEvent::Kind kind, long long number = 0, std::string key = {}, bool isBool = false);
    // Ends the recording at the frame the session reached and writes it; false (with a log line)
    // when the file cannot be written.
    bool save(const std::string& path);

    const Replay& replay() const { return replay_; }
    // While paused, inputs are not written down: the session step that caused them (a scripted trip
    // to the background, which lets every touch go) is written instead, and replays them itself.
    void setPaused(bool paused) { paused_ = paused; }

private:
    // Appends the event unless its frame already holds as many as a replay may; the first event
    // left out is logged.
    void keep(ReplayEvent event);

    engine::Controller& controller_;
    Replay replay_;
    bool paused_ = false;
    std::size_t eventsInFrame_ = 0;
    bool overflowLogged_ = false;
};

} // namespace game
