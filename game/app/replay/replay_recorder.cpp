/*
 * Builds a Replay while the session runs. The constructor takes the starting state and hooks the
 * controller; inputs from that hook and steps passed to note then go through keep, which bounds
 * each frame, and save stamps the end frame and writes the text. Both paths stamp events with the
 * director's current total.
 */
#include "game/app/replay/replay_recorder.h"

#include "engine/base/log.h"
#include "engine/io/saved_store.h"
#include "engine/platform/controller.h"
#include "engine/scene/director.h"

#include <fstream>

namespace game {
namespace {

std::uint64_t currentFrame() {
    return engine::Director::shared().getTotalFrames();
}

} // namespace

ReplayRecorder::ReplayRecorder(engine::Controller& controller, std::optional<unsigned> seed, bool mute)
    : controller_(controller) {
    replay_.seed = seed;
    replay_.mute = mute;
    replay_.startingSave = engine::SavedStore::shared().keys();
    replay_.date = GameClock::shared().today();
    controller_.setRecorder([this](const engine::InputEvent& input) {
        if (paused_) {
            return;
        }
        ReplayEvent event;
        event.frame = currentFrame();
        event.input = input;
        keep(std::move(event));
    });
}

ReplayRecorder::~ReplayRecorder() {
    // The hook holds this recorder's address, so it must be gone before the recorder is.
    controller_.setRecorder(nullptr);
}

void ReplayRecorder::note(ReplayEvent::Kind kind, long long number, std::string key, bool isBool) {
    ReplayEvent event;
    event.frame = currentFrame();
    event.kind = kind;
    event.number = number;
    event.key = std::move(key);
    event.isBool = isBool;
    keep(std::move(event));
}

void ReplayRecorder::keep(ReplayEvent event) {
    const bool sameFrame = !replay_.events.empty() && replay_.events.back().frame == event.frame;
    // Compared with the last kept event, so the count restarts at 1 on a new frame.
    eventsInFrame_ = sameFrame ? eventsInFrame_ + 1 : 1;
    if (eventsInFrame_ > kMaxReplayEventsPerFrame) {
        if (!overflowLogged_) {
            overflowLogged_ = true;
            engine::log("replay: more than " + std::to_string(kMaxReplayEventsPerFrame) +
                        " events in frame " + std::to_string(event.frame) +
                        "; the rest of that frame is not recorded");
        }
        // Held at 4096 so the next event of this frame counts to 4097 and is dropped too.
        eventsInFrame_ = kMaxReplayEventsPerFrame;
        return;
    }
    replay_.events.push_back(std::move(event));
}

bool ReplayRecorder::save(const std::string& path) {
    replay_.endFrame = currentFrame();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << writeReplay(replay_);
    file.close();
    // Tested after close, which flushes, so a failed open, write or flush shows here.
    if (!file) {
        engine::log("replay: cannot write " + path);
        return false;
    }
    return true;
}

} // namespace game
