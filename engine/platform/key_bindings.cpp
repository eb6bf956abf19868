/*
 * Maps each key to at most one action, a touch at a design point or the back key, and separately
 * reads key names through a fixed table. Binding a key again replaces its earlier action.
 */
#include "engine/platform/key_bindings.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, Key>, 14> kKeyNames{{
    {"space", Key::Space},
    {"up", Key::Up},
    {"down", Key::Down},
    {"left", Key::Left},
    {"right", Key::Right},
    {"x", Key::X},
    {"z", Key::Z},
    {"p", Key::P},
    {"lctrl", Key::LeftCtrl},
    {"rctrl", Key::RightCtrl},
    {"enter", Key::Enter},
    {"escape", Key::Escape},
    {"backspace", Key::Backspace},
    {"acback", Key::AcBack},
}};

} // namespace

// These two defaults are ordinary entries, so a later bindToTouch or unbind overrides them.
KeyBindings::KeyBindings() {
    bindToBack(Key::Escape);
    bindToBack(Key::AcBack);
}

void KeyBindings::bindToTouch(Key key, Vec2 designPoint) {
    actions_[key] = KeyAction{KeyAction::Kind::Touch, designPoint};
}

void KeyBindings::bindToBack(Key key) {
    actions_[key] = KeyAction{KeyAction::Kind::Back, {}};
}

void KeyBindings::unbind(Key key) {
    actions_.erase(key);
}

KeyAction KeyBindings::actionFor(Key key) const {
    auto it = actions_.find(key);
    // An unbound key yields a default KeyAction, and looking it up adds no entry.
    return it == actions_.end() ? KeyAction{} : it->second;
}

// Case matters: "space" is found, "Space" is not.
std::optional<Key> KeyBindings::keyFromName(std::string_view name) {
    for (const auto& [keyName, key] : kKeyNames) {
        if (keyName == name) {
            return key;
        }
    }
    return std::nullopt;
}

} // namespace engine
