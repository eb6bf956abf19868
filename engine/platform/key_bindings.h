#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/key.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace engine {

// What pressing a key does.
struct KeyAction {
    enum class Kind { None, Touch, Back };
    Kind kind = Kind::None;
    // For Touch: the design point the key presses.
    Vec2 point;
};

// The table from keys to what they do, and which keys are held now. A key bound to a touch is a
// finger of its own: it has its own touch id, so holding Space and X at once is two fingers.
// Escape and the Android back key are the back key until the game binds them otherwise.
class KeyBindings {
public:
    KeyBindings();

    void bindToTouch(Key key, Vec2 designPoint);
    void bindToBack(Key key);
    void unbind(Key key);
    KeyAction actionFor(Key key) const;

    // Key down: true the first time (a held key's repeats are not new presses).
    bool press(Key key) { return held_.insert(key).second; }
    // Key up: true when the key was held.
    bool release(Key key) { return held_.erase(key) != 0; }
    void releaseAll() { held_.clear(); }
    bool isHeld(Key key) const { return held_.count(key) != 0; }

    // Touch ids of keys start here, far from the mouse (0) and the fingers (1 and up).
    static constexpr int kFirstKeyTouchId = 1000;
    static int touchIdFor(Key key) { return kFirstKeyTouchId + static_cast<int>(key); }
    // "space", "up", "x", "lctrl", "escape", "p" …: the key of a name (scripts use these).
    static std::optional<Key> keyFromName(std::string_view name);

private:
    std::map<Key, KeyAction> actions_;
    std::set<Key> held_;
};

} // namespace engine
