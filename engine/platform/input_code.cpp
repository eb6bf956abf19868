/*
 * Translates inputs between the engine's Key values, textual names and the device-and-code pairs
 * of InputCode. Keyboard codes are SDL key codes, while pad codes are either SDL button numbers or
 * PadExtra values, told apart by number alone. Key names come in two vocabularies: keyNamed
 * matches kNamedKeys exactly, and keyFromName asks SDL.
 */
#include "engine/platform/input_code.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace engine {
namespace {

// Kept in lower case, because padFromName lowers its input before comparing.
constexpr std::array<std::pair<std::string_view, PadExtra>, 6> kPadExtraNames{{
    {"leftstickleft", PadExtra::LeftStickLeft},
    {"leftstickright", PadExtra::LeftStickRight},
    {"leftstickup", PadExtra::LeftStickUp},
    {"leftstickdown", PadExtra::LeftStickDown},
    {"lefttrigger", PadExtra::LeftTrigger},
    {"righttrigger", PadExtra::RightTrigger},
}};

struct NamedKey {
    std::string_view name;
    Key key;
    SDL_Keycode code;
};

constexpr std::array<NamedKey, 14> kNamedKeys{{
    {"space", Key::Space, SDLK_SPACE},
    {"up", Key::Up, SDLK_UP},
    {"down", Key::Down, SDLK_DOWN},
    {"left", Key::Left, SDLK_LEFT},
    {"right", Key::Right, SDLK_RIGHT},
    {"x", Key::X, SDLK_x},
    {"z", Key::Z, SDLK_z},
    {"p", Key::P, SDLK_p},
    {"lctrl", Key::LeftCtrl, SDLK_LCTRL},
    {"rctrl", Key::RightCtrl, SDLK_RCTRL},
    {"enter", Key::Enter, SDLK_RETURN},
    {"escape", Key::Escape, SDLK_ESCAPE},
    {"backspace", Key::Backspace, SDLK_BACKSPACE},
    {"acback", Key::AcBack, SDLK_AC_BACK},
}};

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

} // namespace

InputCode keyInput(std::int32_t keyCode) {
    return {InputCode::Device::Key, keyCode};
}

InputCode keyInput(Key key) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.key == key) {
            return keyInput(named.code);
        }
    }
    // A Key without a row in kNamedKeys ends up here, as a keyboard input with SDL's unknown code.
    return keyInput(SDLK_UNKNOWN);
}

std::optional<Key> keyNamed(std::string_view name) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == name) {
            return named.key;
        }
    }
    return std::nullopt;
}

InputCode padInput(std::int32_t button) {
    return {InputCode::Device::Pad, button};
}

InputCode padInput(PadExtra extra) {
    return {InputCode::Device::Pad, static_cast<std::int32_t>(extra)};
}

std::optional<InputCode> keyFromName(std::string_view name) {
    if (name.empty()) {
        return std::nullopt;
    }
    // The copy supplies the terminating zero SDL needs, which a string_view does not promise.
    SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
    if (code == SDLK_UNKNOWN) {
        return std::nullopt;
    }
    return keyInput(code);
}

std::optional<InputCode> padFromName(std::string_view name) {
    const std::string lower = lowerCase(name);
    // The extras are tried first: SDL treats sticks and triggers as axes, so its button lookup
    // below would not find "lefttrigger".
    for (const auto& [extraName, extra] : kPadExtraNames) {
        if (extraName == lower) {
            return padInput(extra);
        }
    }
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(lower.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) {
        return std::nullopt;
    }
    return padInput(button);
}

std::string inputName(InputCode input) {
    if (input.device == InputCode::Device::Key) {
        return SDL_GetKeyName(input.code);
    }
    // Extras start at 100, past SDL's buttons, so the ranges do not meet: 104 gives "lefttrigger"
    // here, while 0 matches no extra and goes on to SDL.
    for (const auto& [extraName, extra] : kPadExtraNames) {
        if (static_cast<std::int32_t>(extra) == input.code) {
            return std::string(extraName);
        }
    }
    // SDL answers null for a number that is none of its buttons.
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(input.code));
    return name != nullptr ? name : "?";
}

} // namespace engine
