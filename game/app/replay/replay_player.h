#pragma once

#include "game/app/replay/replay.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace engine {
class Controller;
}

namespace game {

// What a replay asks of the session that plays it: the steps the recorded session took itself
// (every event that is not an input), done as the session does them.
class ReplayHost {
public:
    virtual ~ReplayHost() = default;
    virtual void perform(const ReplayEvent& event) = 0;
};

// The plain meaning of a session step, for hosts with nothing of their own to add: seeds and saved
// values are set here; launch, stage and the background are left to `launch`, `stage`, `lifecycle`.
void performSeedOrSet(const ReplayEvent& event);

// Plays a recording back: the starting save and the seed first, then each event just before the
// frame it is stamped with, through the same controller and the same session steps, so the game
// reaches exactly the state it reached when recorded.
class ReplayPlayer {
public:
    ReplayPlayer(Replay replay, engine::Controller& controller, ReplayHost& host);

    // Writes the starting save into the saved state in use (a fresh one: never the player's own) and
    // seeds rand().
    void prepare();
    // Plays every event stamped with `frame` or earlier that has not played yet.
    void playUpTo(std::uint64_t frame);
    // Plays what is left (the events after the last frame).
    void playRest();
    bool isOver(std::uint64_t frame) const { return frame >= replay_.endFrame; }
    std::uint64_t endFrame() const { return replay_.endFrame; }
    std::optional<unsigned> seed() const { return replay_.seed; }

private:
    void play(const ReplayEvent& event);

    Replay replay_;
    engine::Controller& controller_;
    ReplayHost& host_;
    std::size_t next_ = 0;
};

} // namespace game
