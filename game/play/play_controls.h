#pragma once

#include "engine/base/geometry.h"

namespace game {

// Where the run's two controls stand. The split of the screen into attack and jump halves is by
// touch x, not by these pictures, which only show where to press; the desktop keys press them here.
inline constexpr engine::Vec2 kAttackButtonAt{100, 75};
inline constexpr engine::Vec2 kJumpButtonAt{700, 75};

} // namespace game
