#pragma once

#include "engine/base/geometry.h"

namespace game {

// The result board's title ("lose.png", or "win.png" after a win) stands at the top of the board,
// behind its other pieces.
inline constexpr engine::Vec2 kResultTitleAt{400, 400};
inline constexpr int kResultTitleZOrder = -1;

} // namespace game
