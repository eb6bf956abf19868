#pragma once

// The campaign proof: from a fresh save the autoplay bot plays stage 1, and through the real front
// end every stage it unlocks, to the last. Each stage has a time limit that follows its goal; a
// stage the bot cannot win in that time is recorded as not won and the next one is opened by hand
// so the campaign goes on. A stage given up on is never counted as won, and no run begun before a
// stage was opened by hand counts at all.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace prove {

inline constexpr double kFramesPerSecond = 60;

// Game time one stage may take before the campaign gives up on it: about 2.5 times its best case
// at the starting speed (every jewel, enemy or point of distance taken as it comes), and never
// less than three minutes.
inline constexpr double kLimitOverBestCase = 2.5;
inline constexpr std::uint64_t kShortestLimitFrames = 3 * 60 * 60;

// The hits the bot saw, by cause, in the order of the table's columns.
inline constexpr std::size_t kHitCauses = 4;
inline constexpr std::array<const char*, kHitCauses> kHitCauseNames{"fire", "enemy", "tile", "fall"};

struct StageResult {
    bool won = false;
    // Game frames from the campaign reaching the stage to the board of its first won run.
    std::uint64_t framesToWin = 0;
    int livesLeft = 0;
    // The jewel value the winning run picked up.
    int jewels = 0;
    // Runs of the stage lost before it was won (or before the campaign gave up on it).
    int deaths = 0;
    // The campaign reached the stage by opening it by hand (the one before was given up on).
    bool openedByHand = false;
    // Hits in every run of the stage, by cause.
    std::array<int, kHitCauses> hits{};
};

// The time limit of stage index `stage`, in frames, from its goal and its segments' content (read
// from the resources on the search path).
std::uint64_t stageLimitFrames(int stage);

// Plays one campaign of `stages` stages (1 to 24) with `seed`, on the shipped resources in
// `resourceFolder`. One result per stage.
std::vector<StageResult> playCampaign(unsigned seed, int stages, const std::string& resourceFolder);

// A campaign's results as one line of text and back, for a campaign played in a process of its own.
std::string resultsLine(const std::vector<StageResult>& results);
std::vector<StageResult> resultsOfLine(const std::string& line);

// The Markdown table of several campaigns (one per seed): the goal and time limit, won on most
// seeds, the mean time to win, lives left and jewels over the seeds that won, the mean deaths, the
// mean hits by cause, the seeds that opened it by hand, and the win rate.
std::string campaignTable(const std::vector<std::vector<StageResult>>& campaigns,
                          const std::vector<std::uint64_t>& limits);

} // namespace prove
