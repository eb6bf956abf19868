#pragma once

#include "engine/base/geometry.h"

namespace game {

// Every screen of the game is laid out on this area of design points, origin at the lower left,
// stretched to the window. Changing it moves nothing by itself: every position of every screen is
// written for this size.
inline constexpr engine::Size kDesignSize{800, 480};

} // namespace game
