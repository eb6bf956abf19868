#pragma once

namespace game {

// The grid of a map segment: 25 columns by 15 rows of 32-point tiles, rows counted from the top,
// so the bottom row is 14. Every level file is drawn on it.
inline constexpr int kTileSide = 32;
inline constexpr int kSegmentColumns = 25;
inline constexpr int kSegmentRows = 15;
inline constexpr int kBottomRow = kSegmentRows - 1;
// The row of a point above or below the segment's rows.
inline constexpr float kOutsideRow = -1;

// The layers of a segment the run reads: the two layers whose tiles carry or hurt the runner, in
// the order they are tested, and the layer of jewels.
inline constexpr const char* kHinderLayer = "hinder";
inline constexpr const char* kRootLayer = "root";
inline constexpr const char* kJewelLayer = "jewel";

} // namespace game
