#include "game/frontend/lottery_box.h"

#include "game/data/resource_catalogue.h"

#include <array>

namespace game::lottery_box {
namespace {

constexpr std::array<Prize, kPrizeCount> kPrizes{{
    {"boxTool1.png", kCatalogueBolus, 0},
    {"boxTool2.png", kCatalogueDefense, 0},
    {"boxTool3.png", -1, 1200},
    {"boxTool4.png", -1, 800},
    {"boxTool5.png", -1, 400},
}};

// The draws each prize takes, as the upper end (exclusive) of a run of draws from the one before.
struct DrawRun {
    int below;
    int prize;
};
constexpr std::array<DrawRun, kPrizeCount> kDrawRuns{{
    {40, 0},
    {80, 1},
    {85, 4},
    {90, 3},
    {kDrawRange, 2},
}};

} // namespace

int prizeForDraw(int draw) {
    for (const DrawRun& run : kDrawRuns) {
        if (draw < run.below) {
            return run.prize;
        }
    }
    return kDrawRuns.back().prize;
}

const Prize& prize(int number) {
    return kPrizes[static_cast<std::size_t>(number >= 0 && number < kPrizeCount ? number : 0)];
}

} // namespace game::lottery_box
