#pragma once

#include "game/autoplay/autoplay_sight.h"
#include "game/autoplay/autoplay_terrain.h"

#include <vector>

namespace game {

class GamePlayScene;

// The bot's plan for the coming second of a run: when to tap the jump control. It tries a set of
// tap timings (none, one tap, a double jump, a flight, wing beats) against what it expects the
// runner and the world to do, and keeps the one that stays unhurt longest, takes the most jewels
// and taps the least. Only the plan's first frame matters: the bot plans again every frame.
class JumpPlanner {
public:
    struct Outcome {
        // Frame of the first hurt or fall within the horizon, or -1.
        int hurtAt = -1;
        bool falls = false;
        int jewels = 0;
        // Frames the prediction could look ahead (it stops where the stream's known segments end).
        int frames = 0;
    };

    // True when the jump control should be tapped on this frame. `strikeFrames` is how long the
    // runner's strike goes on protecting it (0 when none plays): a jump ends a strike at once.
    bool shouldTapNow(const GamePlayScene& play, const RunSight& sight, int strikeFrames);
    // What the bot expects from tapping on the given frames (counted from now, ascending).
    Outcome predict(const GamePlayScene& play, const RunSight& sight, const std::vector<int>& taps,
                    int strikeFrames);

    // How far ahead the bot looks, in frames. Longer sees trouble earlier but costs more.
    static constexpr int kHorizon = 110;

    // How far ahead the search over every tap timing looks, in frames.
    static constexpr int kSearchHorizon = 100;

private:
    // The search: every way of tapping or not on each coming frame, kept as the distinct states the
    // runner can be in, frame after frame; states that get hurt drop out. Tells which first moves
    // (tap now, wait) still have an unhurt state at the end, or how long each one lasts.
    struct FirstMoves {
        int waitLasts = 0;
        int tapLasts = 0;
    };
    FirstMoves searchFirstMoves(const GamePlayScene& play, const RunSight& sight, int strikeFrames);

    TerrainReader terrain_;
};

} // namespace game
