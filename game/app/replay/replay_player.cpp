/*
 * Feeds a recording back into a running session through next_, a cursor that only moves forward
 * over the events. prepare() comes first, so that saved values, seed and date stand before any
 * event acts; playUpTo() then follows the frames, and playRest() empties the list. Inputs go to
 * the controller, everything else to the host.
 */
#include "game/app/replay/replay_player.h"

#include "game/data/saved_state.h"

#include "engine/platform/controller.h"

#include <cstdlib>
#include <utility>

namespace game {

ReplayPlayer::ReplayPlayer(Replay replay, engine::Controller& controller, ReplayHost& host)
    : replay_(std::move(replay)), controller_(controller), host_(host) {}

void ReplayPlayer::prepare() {
    for (const engine::SavedStore::Entry& entry : replay_.startingSave) {
        if (entry.type == engine::SavedStore::ValueType::Bool) {
            SavedState::setBool(entry.key, entry.value != 0);
        } else {
            SavedState::setInt(entry.key, static_cast<int>(entry.value));
        }
    }
    if (replay_.seed) {
        std::srand(*replay_.seed);
    }
    // The day the session was played on, so the daily sign-in decides as it did then.
    if (replay_.date) {
        // The date goes to the host as a Clock event, the same path a recorded clock line takes,
        // so the host needs only one way to set it.
        ReplayEvent clock;
        clock.kind = ReplayEvent::Kind::Clock;
        clock.number = dateNumber(*replay_.date);
        host_.perform(clock);
    }
}

// Relies on events being in frame order. With stamps 5, 5 and 9, a call with 5 plays two and
// leaves next_ at 2; calling again with 5 plays nothing.
void ReplayPlayer::playUpTo(std::uint64_t frame) {
    while (next_ < replay_.events.size() && replay_.events[next_].frame <= frame) {
        play(replay_.events[next_++]);
    }
}

void ReplayPlayer::playRest() {
    while (next_ < replay_.events.size()) {
        play(replay_.events[next_++]);
    }
}

void ReplayPlayer::play(const ReplayEvent& event) {
    if (event.kind == ReplayEvent::Kind::Input) {
        controller_.apply(event.input);
    } else {
        host_.perform(event);
    }
}

// Other kinds are ignored without a word, so a host can pass every event here and handle the rest
// itself.
void performSeedOrSet(const ReplayEvent& event) {
    if (event.kind == ReplayEvent::Kind::Seed) {
        std::srand(static_cast<unsigned>(event.number));
    } else if (event.kind == ReplayEvent::Kind::Set) {
        if (event.isBool) {
            SavedState::setBool(event.key, event.number != 0);
        } else {
            SavedState::setInt(event.key, static_cast<int>(event.number));
        }
    }
}

} // namespace game
