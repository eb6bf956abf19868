#pragma once

#include "engine/base/geometry.h"

namespace game {

// The pause button hangs from its top edge at this point.
inline constexpr engine::Vec2 kPauseButtonAt{620, 460};
inline constexpr engine::Vec2 kPauseButtonAnchor{0.5f, 1};

// A runner this high or lower (falling into a gap, say) cannot take a pill. Raising it refuses the
// pill closer to the ground.
inline constexpr float kLowestPillHeight = 100;

} // namespace game
