#pragma once

#include "game/core/game_clock.h"

#include "engine/io/saved_store.h"
#include "engine/platform/input_event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The newest replay format this game writes and reads. Raise it whenever a line changes meaning;
// an older game then refuses the file instead of playing something else.
// Format 2 adds the autoplay line; format 3 escapes blanks and other odd bytes in saved keys.
// Files of every older format still read.
inline constexpr int kReplayFormat = 3;

// The most events one frame of a recording may hold: more than every finger, key and pad button of
// a session could give in a frame (a stalled frame's queued mouse moves included). The recorder
// keeps to it and the reader refuses a file past it (100,000 stages opened in one frame would take
// gigabytes). Raising it lets busier frames be kept, and a bad file take more.
inline constexpr std::size_t kMaxReplayEventsPerFrame = 4096;

// One thing that happened in a recorded session, before the frame it is stamped with.
struct ReplayEvent {
    enum class Kind {
        // What the player did: an action, a touch, or everything held let go.
        Input,
        // What the session itself did (a script's lines, the command line's --stage).
        Launch,
        Stage,
        Seed,
        Set,
        Background,
        Foreground,
        // The game's date was set (a script's clock line): `number` holds it as YYYYMMDD.
        Clock,
        // The autoplay bot began (`number` 1) or stopped (0) playing. Its presses are inputs of
        // their own in the recording, so a replay does not start the bot again: it only tells who
        // played.
        Autoplay,
    };
    std::uint64_t frame = 0;
    Kind kind = Kind::Input;
    engine::InputEvent input;
    // Stage: the stage index; Seed: the seed; Set: the value (a bool as 0 or 1); Autoplay: on (1)
    // or off (0).
    long long number = 0;
    // Set: the saved key, and whether its value is a bool.
    std::string key;
    bool isBool = false;
};

// A recorded session: enough to play it again to exactly the same state.
struct Replay {
    // The seed of rand() at the start; none when the session never seeded it.
    std::optional<unsigned> seed;
    // The game's date when the session began (the daily sign-in depends on it).
    std::optional<LocalDate> date;
    // Music and sound started switched off (--mute).
    bool mute = false;
    // The saved state at the start.
    std::vector<engine::SavedStore::Entry> startingSave;
    std::vector<ReplayEvent> events;
    // The frames the session ran.
    std::uint64_t endFrame = 0;
};

// A date as the one number YYYYMMDD, and back.
long long dateNumber(const LocalDate& date);
LocalDate dateOfNumber(long long number);

// The replay as text: a first line "jadedash-replay FORMAT", then one line a fact or an event.
std::string writeReplay(const Replay& replay);

struct ReplayRead {
    std::optional<Replay> replay;
    // Why the text is no replay: "line N: reason", or the refusal of a newer format.
    std::string error;
};

ReplayRead readReplay(std::string_view text);
ReplayRead readReplayFile(const std::string& path);

} // namespace game
