#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// What a player means by a key, a pad button or a replayed input, whatever the device. The engine
// knows only the menus' own actions, the ones every screen answers; a game numbers its own actions
// after them with `gameAction` (its jump, its strike …), names them, and hands the controller their
// keys and what they do.
enum class InputAction : std::uint8_t {
    Back,
    Confirm,
    Up,
    Down,
    Left,
    Right,
};

// The menus' actions come first; a game's actions follow, up to the controller's capacity.
inline constexpr std::size_t kMenuActionCount = 6;
// How many actions a controller holds in all. Raising it only makes the controller's tables longer.
inline constexpr std::size_t kInputActionCount = 16;

inline constexpr std::size_t actionIndex(InputAction action) {
    return static_cast<std::size_t>(action);
}

// The game's n-th action of its own (0 first).
consteval InputAction gameAction(std::size_t n) {
    if (kMenuActionCount + n >= kInputActionCount) {
        throw "a controller holds at most kInputActionCount actions";
    }
    return static_cast<InputAction>(kMenuActionCount + n);
}

} // namespace engine
