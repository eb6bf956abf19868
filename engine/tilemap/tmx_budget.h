#pragma once

namespace engine {

// What one map may ask for. A map past any of these is refused with one line naming the file and the
// limit, before anything of its size is allocated: a 1 MB file of zero-filled layers would otherwise
// ask for gigabytes. Each is far above what a level of the game holds (a segment is 25 × 15 tiles
// in 4 layers with 2 tilesets, 1,500 cells); raising one lets a bigger map load and a hostile file
// take more memory, about 13 bytes per cell for the map and each of its instances on screen.

// Cells over all tile layers of a map (a 1024 × 1024 map of one layer; 13 MB at most).
inline constexpr long long kTmxMaxMapCells = 1LL << 20;
// Tile layers in one map, group layers flattened.
inline constexpr int kTmxMaxLayers = 64;
// Tilesets in one map.
inline constexpr int kTmxMaxTilesets = 64;
// Largest map edge in tiles, and the largest tile in pixels.
inline constexpr int kTmxMaxEdgeTiles = 1 << 16;
inline constexpr int kTmxMaxTilePixels = 4096;

} // namespace engine
