#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// What a player means by a key, a pad button or a replayed input, whatever the device. The game
// decides what each one does (a touch on one of its controls, the back key, moving the menu focus).
enum class InputAction {
    Jump,
    Attack,
    Pause,
    Back,
    Confirm,
    Up,
    Down,
    Left,
    Right,
    Pill,
    Shield,
};

inline constexpr std::size_t kInputActionCount = 11;

inline constexpr std::size_t actionIndex(InputAction action) {
    return static_cast<std::size_t>(action);
}

// "jump", "attack", "pause", "back", "confirm", "up", "down", "left", "right", "pill", "shield": the
// names settings files and replays use.
std::string_view inputActionName(InputAction action);
std::optional<InputAction> inputActionFromName(std::string_view name);

} // namespace engine
