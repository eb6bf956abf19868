#pragma once

#include "engine/base/geometry.h"

namespace game {

// The pause button hangs from its top edge at this point; the desktop's P key presses it just below.
inline constexpr engine::Vec2 kPauseButtonAt{620, 460};
inline constexpr engine::Vec2 kPauseButtonAnchor{0.5f, 1};
// How far below the button's top edge the P key presses: well inside its picture.
inline constexpr float kPauseKeyDepth = 20;

} // namespace game
