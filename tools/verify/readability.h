#pragma once

// Whether a player can read a segment in time, not only cross it. The run's controls (the jump,
// pill and shield buttons) cover the ground ahead of the runner, so a player sees what lies there
// only once it has scrolled out from under them. The checks name, in a segment already crossed at
// the running pace:
// - an enemy standing right after a gap, where a runner landing from the jump meets it;
// - a gap whose far side comes out from under the buttons too late to judge the jump over it;
// - harmful tiles that must be answered too soon after they come out from under the buttons (or
//   before): the tap they make necessary, on the way of a runner coming in on foot that taps as
//   late as it may, comes less than the time to judge after they show.

#include "tools/verify/crossing_search.h"
#include "tools/verify/segment_world.h"

#include <string>
#include <vector>

namespace verify {

// Clear columns wanted after a gap's far edge before an enemy may stand.
inline constexpr int kClearColumnsAfterGap = 4;
// Frames a player needs between seeing where a jump lands and taking off: about a quarter of a
// second, a quick reaction. A larger value asks for narrower gaps and hazards in view sooner.
inline constexpr int kJudgeFrames = 15;
// A run of columns of the segment with nothing to land on (no surface that does not hurt).
struct Gap {
    int first = 0;
    int last = 0;
};

// The gaps of the segment the world has laid out, left to right.
std::vector<Gap> gapsOf(const SegmentWorld& world);

// The readability faults of the map `file`, one line each naming it as `label`, from its crossing
// at the running pace.
std::vector<std::string> readabilityProblems(SegmentWorld& world, const std::string& file,
                                             const std::string& label, const CrossingResult& running);

} // namespace verify
