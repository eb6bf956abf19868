#pragma once

namespace game {

// A run's jewels are worth their value divided by this in gold (integer division): the play
// layer's gold label shows it during the run and the result board stores it at the end.
inline constexpr int kJewelValuePerGold = 20;

// A jewel tile's kind is its "jewelType" property; each kind has its value.
inline constexpr const char* kJewelTypeKey = "jewelType";
// The value of a jewel of kind `jewelType`; 0 for a tile that is no jewel kind.
int jewelValueOfType(int jewelType);

} // namespace game
