#pragma once

// The campaign proof: from a fresh save the autoplay bot plays stage 1, and through the real front
// end every stage it unlocks, to the last. Each stage has eight minutes of game time; a stage the
// bot cannot win in that time is recorded as not won and opened by hand so the campaign goes on.

#include <cstdint>
#include <string>
#include <vector>

namespace prove {

// Game time one stage may take before the campaign gives up on it: eight minutes at 60 frames a
// second.
inline constexpr std::uint64_t kFramesPerStage = 8 * 60 * 60;

struct StageResult {
    bool won = false;
    // Game frames from the campaign reaching the stage to the board of its first won run.
    std::uint64_t framesToWin = 0;
    int livesLeft = 0;
    // The jewel value the winning run picked up.
    int jewels = 0;
    // Runs of the stage lost before it was won (or before the campaign gave up on it).
    int deaths = 0;
};

// Plays one campaign of `stages` stages (1 to 24) with `seed`, on the shipped resources in
// `resourceFolder`. One result per stage.
std::vector<StageResult> playCampaign(unsigned seed, int stages, const std::string& resourceFolder);

// The Markdown table of several campaigns (one per seed): won on most seeds, the mean time to win,
// lives left and jewels over the seeds that won, the mean deaths, and the win rate.
std::string campaignTable(const std::vector<std::vector<StageResult>>& campaigns);

} // namespace prove
