#pragma once

#include "game/play/motion_rules.h"
#include "game/play/segment_grid.h"

#include <array>

namespace game {

// The tile at the runner's feet as the motion step reads it: outside the segment's rows, or in a
// row whose carrying layers (hinder first, then root) offer these surface heights, and hurt the
// runner when either of them is harmful there.
struct FeetTile {
    bool outside = true;
    int row = 0;
    std::array<int, 2> surfaceHeights{kNoSurface, kNoSurface};
    bool harmful = false;
};

// What moves the runner this frame: the run's flags the fall depends on.
struct FallFlags {
    bool flying = false;
    bool big = false;
    bool reviving = false;
};

// One frame of the runner's vertical motion: where its feet are and how fast it rises after it, and
// what happened on the way. The run applies the effects of a landing itself; whoever predicts the
// runner (the autoplay bot) steps the same rule.
struct Fall {
    enum class Kind {
        // Rose or fell freely.
        Moved,
        // Held in place: a rescue, or a flight at its lowest.
        Held,
        // A big runner reached the height it runs at over ground and gaps alike.
        BigFloor,
        // Came down onto a surface of `layer` (0 hinder, 1 root) at height y.
        Landed,
        // A flying runner touched a surface of `layer` and bounces off it.
        Bounced,
    };
    Kind kind = Kind::Moved;
    int layer = -1;
    float y = 0;
    float speed = 0;
};

// The runner at `height` rising at `speed` over `feet`. The step works on the whole points of the
// height; a runner held in place keeps its height as it was.
Fall fallOneFrame(float height, float speed, const FeetTile& feet, const FallFlags& flags);

// A height as the whole points the motion step works on.
int wholePoints(float height);

// The height, in the segment's points above its bottom edge, of a surface `height` points above
// the bottom edge of a tile in `row`.
constexpr int surfaceTop(int row, int height) {
    return (kBottomRow - row) * kTileSide + height;
}

} // namespace game
