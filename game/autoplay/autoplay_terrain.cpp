/*
 * Turns the map segments into per-tile tables of landing surfaces and harm, so that heights can be
 * looked up without asking the run again. A frame's segments first go through `read`, which pairs
 * each one's position with its cached grid; `columnAt` then picks the column under an x, and
 * `Column::at` finds the tile at a height. Streams and columns only point into the reader's grids,
 * so the reader must outlive them.
 */
#include "game/autoplay/autoplay_terrain.h"

#include "game/play/game_play_scene.h"
#include "game/play/motion_rules.h"
#include "game/play/segment_grid.h"

#include "engine/tilemap/tmx_tiled_map.h"

namespace game {
const TerrainReader::Grid& TerrainReader::gridOf(const GamePlayScene& play, engine::TMXTiledMap* segment) {
    const void* file = &segment->getTemplate();
    auto found = grids_.find(file);
    if (found != grids_.end()) {
        return found->second;
    }
    // The run's own reading of each tile: the surfaces its fall lands on and whether it hurts.
    Grid grid(static_cast<std::size_t>(kSegmentColumns * kSegmentRows));
    for (int row = 0; row < kSegmentRows; ++row) {
        for (int column = 0; column < kSegmentColumns; ++column) {
            Tile& tile = grid[static_cast<std::size_t>(row * kSegmentColumns + column)];
            const FeetTile feet =
                play.feetTileIn(segment, {static_cast<float>(column), static_cast<float>(row)});
            tile.surfaces = feet.surfaceHeights;
            tile.harmful = feet.harmful;
        }
    }
    // Growing the map never moves its elements, so grid pointers already put in a stream stay
    // valid when another file is added.
    return grids_.emplace(file, std::move(grid)).first->second;
}

TerrainReader::Stream TerrainReader::read(const GamePlayScene& play,
                                          const std::vector<engine::TMXTiledMap*>& segments) {
    Stream stream;
    for (engine::TMXTiledMap* segment : segments) {
        stream.push_back(
            {segment->getPositionX(), static_cast<int>(segment->getPositionY()), &gridOf(play, segment)});
    }
    return stream;
}

TerrainReader::Column TerrainReader::columnAt(const Stream& stream, float x, float shift) {
    Column column;
    for (const Segment& segment : stream) {
        const float left = segment.left - shift;
        // The right edge is excluded, so a point on the seam of two adjoining segments belongs to
        // the right-hand one.
        if (!(left <= x && x < left + kSegmentWidth)) {
            continue;
        }
        // The run's own rounding: the layer point and the segment's corner are whole points.
        const int index = (static_cast<int>(x) - static_cast<int>(left)) / kTileSide;
        column.bottom_ = segment.bottom;
        column.inSegment_ = true;
        // Outside this range `top_` stays null, and `at` gives no tile for rows from 0 up.
        if (index >= 0 && index < kSegmentColumns) {
            column.top_ = &(*segment.grid)[static_cast<std::size_t>(index)];
        }
        break;
    }
    return column;
}

TerrainReader::Place TerrainReader::Column::at(int y) const {
    if (!inSegment_) {
        return {};
    }
    const int row = tileRowOf(y, bottom_);
    // A negative row gives a real, harmless tile without surfaces, unlike the null tile beyond the
    // stream.
    if (row < 0) {
        static const Tile kOpenAir{{kNoSurface, kNoSurface}, false};
        return {&kOpenAir, -1};
    }
    if (top_ == nullptr) {
        return {};
    }
    // Grids are stored row by row, so one row further is `kSegmentColumns` tiles on.
    return {top_ + static_cast<std::ptrdiff_t>(row) * kSegmentColumns, row};
}

} // namespace game
