#pragma once

#include "engine/base/geometry.h"

namespace game {

// Button places in design points. Moving them moves the buttons on the screen; no button may cover
// another or the run's jump and attack controls, and the tutorial pictures must not cover the pill
// button or the jump and attack controls they teach.
inline constexpr engine::Vec2 kBigButtonAt{610, 50};
inline constexpr engine::Vec2 kShopButtonAt{730, 440};
inline constexpr engine::Vec2 kShieldButtonAt{610, 130};
inline constexpr engine::Vec2 kReliveButtonAt{400, 300};
inline constexpr engine::Vec2 kTeacherAt{400, 250};
// The item counts stand in the lower right of their buttons.
inline constexpr engine::Vec2 kItemCountAt{55, 11};

// The HUD's children in drawing order: the pause board, the menu of buttons, the result board.
inline constexpr int kHudMenuZOrder = 50;
inline constexpr int kResultBoardZOrder = 500;
inline constexpr int kPauseBoardZOrder = 1;
// The result board waits here, hidden; at the end of the run it is placed right of the screen by
// the run's speed and slides in, coming to rest near x = 0 at this height.
inline constexpr engine::Vec2 kResultBoardStart{490, -70};

// The pause button hangs from its top edge at this point.
inline constexpr engine::Vec2 kPauseButtonAt{620, 460};
inline constexpr engine::Vec2 kPauseButtonAnchor{0.5f, 1};

// A runner this high or lower (falling into a gap, say) cannot take a pill. Raising it refuses the
// pill closer to the ground.
inline constexpr float kLowestPillHeight = 100;

} // namespace game
