#pragma once

#include "game/autoplay/autoplay_sight.h"
#include "game/autoplay/autoplay_terrain.h"

#include <cstdint>
#include <vector>

namespace engine {
class TMXLayer;
} // namespace engine

namespace game {

class GamePlayScene;

// The bot's plan for the coming seconds of a run: whether to tap the jump control now. It weighs
// every way of tapping over the coming frames against what it expects the runner and the world to
// do (the runner's fall by the run's own rule, the map, the fires' sweep, the enemies' blows): a
// fall loses the run, a hit a life (or the shield), a harmful tile ends a flight; on a gold stage it
// jumps into jewels when that is just as safe. It taps now when that does better than waiting, or
// when it does as well and waiting a few frames more would do worse: it keeps a margin instead of
// leaving a jump to the last frame that still works. It plans again every frame.
class JumpPlanner {
public:
    // The worth of the best way on after each first move: wait on this frame, tap on it, or wait
    // for the margin's frames before any tap. 0 is a clean way to the horizon; a hit costs
    // kHitWorth, a lost run kRunLostWorth (less the frames it holds out), a jewel adds kJewelWorth.
    struct FirstMoves {
        float wait = 0;
        float tap = 0;
        float waitLonger = 0;
        // On a gold stage: the jewels a tap now, or waiting now, takes on the arc that follows.
        float jewelsByTap = 0;
        float jewelsByWait = 0;
        float best() const { return wait > tap ? wait : tap; }
        // No way on avoids a hit (or worse) within the horizon.
        bool hitAhead() const { return best() <= kHitWorth / 2; }
    };
    // `strikeFrames` is how long the runner's strike goes on protecting it (0 when none plays): a
    // jump ends a strike at once.
    FirstMoves search(const GamePlayScene& play, const RunSight& sight, int strikeFrames);
    // True when the jump control should be tapped on this frame, by the search's answer.
    static bool shouldTap(const FirstMoves& moves);

    // How far ahead the search looks, in frames: longer sees trouble earlier but costs more.
    static constexpr int kSearchHorizon = 100;
    // Frames of waiting the bot keeps in hand: it acts this much before the last frame that works.
    static constexpr int kMarginFrames = 5;
    static constexpr float kRunLostWorth = -1000;
    static constexpr float kHitWorth = -100;
    static constexpr float kShieldLostWorth = -30;
    static constexpr float kFlightLostWorth = -5;
    static constexpr float kJewelWorth = 1;

private:
    // A height band: runners whose feet stand within it on that frame are hurt.
    struct Band {
        float low;
        float high;
        // A blow's band: the frame on which the strike now playing beats its enemy (-1: never).
        int beatenAt = -1;
        bool holds(float y) const { return y >= low && y <= high; }
    };
    // What the search knows of one coming frame, read once for every state of that frame: the
    // column under the runner, the heights where a fire burns or a blow lands, the jewels still in
    // the column.
    struct Frame {
        TerrainReader::Column column;
        std::vector<Band> fire;
        std::vector<Band> blows;
        // The jewel layer of the segment under the runner and its column there (null: none).
        engine::TMXLayer* jewels = nullptr;
        int jewelColumn = 0;
    };
    // The runner on one way of tapping, and what the way has cost it so far.
    struct PathState {
        float y = 0;
        float vy = 0;
        int taps = 0;
        bool flying = false;
        // The frame of the way's first tap (a tap ends the runner's strike); kNoTap when none.
        static constexpr int kNoTap = 127;
        int firstTap = kNoTap;
        // The flight was lost on the way: no more taps take flight.
        bool grounded = false;
        int safeFrames = 0;
        int hits = 0;
        // Everything the rest of the way depends on, with the frame.
        std::uint64_t key(int frame, int strikeFrames) const;
    };
    void tap(PathState& state) const;
    bool mayFly(const PathState& state) const;
    bool mayTap(const PathState& state) const;
    bool stepFrame(int frame, PathState& state, float& worth) const;
    float stepAndGo(int frame, PathState state);
    float bestFrom(int frame, const PathState& state);
    float jewelsOnTheArc(PathState state, bool tapNow, int& frames);

    TerrainReader terrain_;
    const RunSight* sight_ = nullptr;
    int strikeFrames_ = 0;
    std::vector<Frame> frames_;
    // The worth of states already weighed, by frame and state: an open-addressed table, emptied by
    // raising its generation.
    std::vector<std::uint64_t> memoKeys_;
    std::vector<float> memoWorth_;
    std::vector<std::uint32_t> memoGeneration_;
    std::uint32_t generation_ = 0;
    int weighed_ = 0;
    bool countingJewels_ = false;
};

} // namespace game
