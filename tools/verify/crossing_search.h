#pragma once

// The search for a way across one segment: every runner state the game's own frame can reach,
// frame by frame, from a set of entry states, with a tap or without one on every frame a thumb
// could tap; then, backwards, which of those states lead across the segment unhurt.

#include "tools/verify/segment_world.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace verify {

// A tap the safe path cannot leave out, at the latest frame it can be made: running on without it
// leaves no way across.
struct Reaction {
    int frame = 0;
    // The state running on would lead to, unless that frame itself hurts the runner or drops it.
    std::optional<RunnerState> idleNext;
};

struct EntryOutcome {
    RunnerState entry;
    bool crosses = false;
    // The column of the segment where the last path from this entry ends (hurt, fallen, or stuck).
    int lastColumn = 0;
    // For an entry that crosses, one safe way: whether to tap on each frame from the entry on,
    // and the runner's state after each of those frames.
    std::vector<bool> taps;
    std::vector<RunnerState> path;
    // Along that way, which taps as late as it may, the taps it cannot leave out.
    std::vector<Reaction> reactions;
};

struct CrossingResult {
    std::vector<EntryOutcome> entries;
    // The states runners that crossed unhurt have when they reach the next segment, among those
    // the next segment is asked to take (SegmentWorld::handsOver): the entries a segment that
    // follows must be crossable from.
    std::set<RunnerState> exits;
    // The jewels that some safe path picks up.
    std::set<JewelCell> jewels;
    // Runner states looked at, for the report.
    long long states = 0;
    // The x of the segment's left edge on the screen at each frame of the search.
    std::vector<float> segmentXs;
    // With SearchOptions::keepGoodStates, the states of each frame that lead across.
    std::vector<std::set<RunnerState>> goodStates;
};

struct SearchOptions {
    // Cells whose harm the search leaves out, to see what a segment would be without them.
    std::set<JewelCell> harmless;
    bool keepGoodStates = false;
};

// A tap is possible on every kTapEvery-th frame: about the rhythm of a quick thumb. A smaller
// value finds tighter timings and makes the search slower.
inline constexpr int kTapEvery = 2;

// Crosses `file` at `pace` from each of `entries` (they arrive over the segment's first column).
CrossingResult searchCrossing(SegmentWorld& world, const std::string& file, Pace pace,
                              const std::set<RunnerState>& entries);
CrossingResult searchCrossing(SegmentWorld& world, const std::string& file, Pace pace,
                              const std::set<RunnerState>& entries, const SearchOptions& options);

} // namespace verify
