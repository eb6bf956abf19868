#pragma once

#include "engine/audio/audio_engine.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// What the driver itself knows at a dump; the rest is read from the running scene and the store.
struct DumpContext {
    std::uint64_t frame = 0;
    std::vector<std::string> sounds;
    engine::MusicStatus music;
    std::vector<std::string> log;
    std::size_t touchesHeld = 0;
};

// The state of the game as one JSON object on one line (no newline): the frame, the scene, the run
// (while a play scene runs), the saved store, the sounds, the music and the log.
std::string dumpState(const DumpContext& context);

// The name a dump gives the running scene: "play", "start", "shop", "ended" once the game has
// ended, else its class name.
std::string sceneName();

} // namespace game
