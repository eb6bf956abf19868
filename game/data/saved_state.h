#pragma once

#include <string_view>

namespace game {

// The game's persistent key/value state: integers and booleans under text keys, kept by the engine's
// saved store. Nothing is cached here: every read asks the store, every write goes to it at once, and
// every read names the default it stands for when the key was never written.
class SavedState {
public:
    static bool getBool(std::string_view key, bool defaultValue = false);
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setBool(std::string_view key, bool value);
    static void setInt(std::string_view key, int value);

    // A counter change: reads the counter with its default, adds `delta` (negative to spend) and
    // writes the result back. Returns the new value.
    static int addToInt(std::string_view key, int delta, int defaultValue = 0);
    // The same for a count of items: the result never goes below 0 (a count already below 0, from an
    // older game, counts as 0) and stops at the largest int rather than wrapping.
    static int addToCount(std::string_view key, int delta, int defaultValue = 0);
};

} // namespace game
