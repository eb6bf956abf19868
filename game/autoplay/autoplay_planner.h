#pragma once

#include "game/autoplay/autoplay_sight.h"
#include "game/autoplay/autoplay_terrain.h"

#include <vector>

namespace game {

class GamePlayScene;

// The bot's plan for the coming seconds of a run: whether to tap the jump control now. It follows
// every way of tapping over the coming frames against what it expects the runner and the world to
// do (the runner's motion, the map, the fires' sweep, the enemies' blows) and taps now only when
// waiting gets the runner hurt sooner than tapping does. It plans again every frame.
class JumpPlanner {
public:
    // True when the jump control should be tapped on this frame. `strikeFrames` is how long the
    // runner's strike goes on protecting it (0 when none plays): a jump ends a strike at once.
    bool shouldTapNow(const GamePlayScene& play, const RunSight& sight, int strikeFrames);
    // The search: every way of tapping or not on each coming frame, kept as the distinct states the
    // runner can be in, frame after frame; states that get hurt drop out. Tells how long the runner
    // stays unhurt at best after each first move (wait, or tap now), up to the horizon.
    struct FirstMoves {
        int waitLasts = 0;
        int tapLasts = 0;
    };
    FirstMoves search(const GamePlayScene& play, const RunSight& sight, int strikeFrames);

    // How far ahead the search looks, in frames: longer sees trouble earlier but costs more.
    static constexpr int kSearchHorizon = 100;

private:
    TerrainReader terrain_;
};

} // namespace game
