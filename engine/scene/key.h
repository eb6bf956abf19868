#pragma once

namespace engine {

// The desktop keys the engine knows by name. F11 is kept by the platform for full screen.
enum class Key {
    Space,
    Up,
    Down,
    Left,
    Right,
    X,
    Z,
    P,
    LeftCtrl,
    RightCtrl,
    Enter,
    Escape,
    Backspace,
    // The Android back key, as SDL reports it on devices that have one.
    AcBack,
};

} // namespace engine
