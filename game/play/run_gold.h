#pragma once

namespace game {

// A run's jewels are worth their value divided by this in gold (integer division): the play
// layer's gold label shows it during the run and the result board stores it at the end.
inline constexpr int kJewelValuePerGold = 20;

} // namespace game
