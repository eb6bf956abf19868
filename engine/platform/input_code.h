#pragma once

#include "engine/scene/key.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One physical input: a keyboard key (by its key code, as SDL names keys) or a gamepad button. The
// pad's sticks and triggers count as buttons too: a stick pushed far enough one way, a trigger
// pulled past half way.
struct InputCode {
    enum class Device : std::uint8_t { Key, Pad };
    Device device = Device::Key;
    std::int32_t code = 0;

    auto operator<=>(const InputCode&) const = default;
};

// Pad codes past SDL's own buttons: the left stick's four directions and the two triggers.
enum class PadExtra : std::int32_t {
    LeftStickLeft = 100,
    LeftStickRight,
    LeftStickUp,
    LeftStickDown,
    LeftTrigger,
    RightTrigger,
};

InputCode keyInput(std::int32_t keyCode);
// The keyboard key behind one of the engine's named keys.
InputCode keyInput(Key key);
// "space", "up", "down", "left", "right", "x", "z", "p", "lctrl", "rctrl", "enter", "escape",
// "backspace", "acback": the engine's named keys as scripts spell them.
std::optional<Key> keyNamed(std::string_view name);
InputCode padInput(std::int32_t button);
InputCode padInput(PadExtra extra);

// Key names as SDL spells them, in any case: "Space", "x", "Left Ctrl", "Return", "Escape", "F5".
std::optional<InputCode> keyFromName(std::string_view name);
// Pad names as SDL's controller mappings spell them ("a", "b", "x", "y", "start", "back",
// "leftshoulder", "dpup", …) plus "leftstickleft", "leftstickright", "leftstickup", "leftstickdown",
// "lefttrigger" and "righttrigger".
std::optional<InputCode> padFromName(std::string_view name);
// The name the two readers above take back.
std::string inputName(InputCode input);

} // namespace engine
