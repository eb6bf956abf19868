#pragma once

#include "engine/base/geometry.h"
#include "game/play/runner_fall.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace engine {
class TMXTiledMap;
} // namespace engine

namespace game {

class GamePlayScene;

// The bot's copy of the map segments as the run reads them: for every tile, the surfaces it offers
// in the layers that carry the runner and whether it hurts. Each level file is read once, the first
// time the bot sees a segment made from it: segments of one file share its tiles.
class TerrainReader {
public:
    struct Tile {
        // Surface heights above the tile's bottom edge, in the order the run tests its layers;
        // kNoSurface where a layer has none.
        std::array<int, 2> surfaces{};
        bool harmful = false;
    };
    // A tile looked up by a layer point: `row` -1 outside the segment's rows.
    struct Place {
        const Tile* tile = nullptr;
        int row = -1;
    };

    // The live segments as the bot reads them on one frame.
    struct Segment {
        float left = 0;
        int bottom = 0;
        const std::vector<Tile>* grid = nullptr;
    };
    using Stream = std::vector<Segment>;
    Stream read(const GamePlayScene& play, const std::vector<engine::TMXTiledMap*>& segments);

    // One column of the stream, read once for a frame of the search and then looked up by height
    // for every state the runner may be in on that frame.
    class Column {
    public:
        // Where the height `y` falls in the column. `tile` null where no segment holds the column
        // (beyond the stream's end).
        Place at(int y) const;

    private:
        friend class TerrainReader;
        const Tile* top_ = nullptr;
        int bottom_ = 0;
        bool inSegment_ = false;
    };
    // The column under the layer x `x` once the segments have scrolled `shift` points further left
    // than they stand now.
    static Column columnAt(const Stream& stream, float x, float shift);

private:
    using Grid = std::vector<Tile>;
    const Grid& gridOf(const GamePlayScene& play, engine::TMXTiledMap* segment);

    std::unordered_map<const void*, Grid> grids_;
};

} // namespace game
