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

// The row of the height `y` in a segment whose bottom edge is at `mapY` (whole points), counted from
// the top; kOutsideRow above or below the rows. Integer division truncates toward zero, so the
// points just below a segment's bottom edge still count as its bottom row.
constexpr int tileRowOf(int y, int mapY) {
    const int row = kBottomRow - (y - mapY) / kTileSide;
    return row < 0 || row > kBottomRow ? static_cast<int>(kOutsideRow) : row;
}

// The layers of a segment the run reads: the two layers whose tiles carry or hurt the runner, in
// the order they are tested, and the layer of jewels.
inline constexpr const char* kHinderLayer = "hinder";
inline constexpr const char* kRootLayer = "root";
inline constexpr const char* kJewelLayer = "jewel";

} // namespace game
