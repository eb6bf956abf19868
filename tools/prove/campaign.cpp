#include "tools/prove/campaign.h"

#include "game/app/script/script_command.h"
#include "game/app/script/script_session.h"
#include "game/autoplay/autoplay.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/data/stage_tasks.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace prove {
namespace {

// The campaign looks at the bot's runs this often; a shorter step notices a stage's end sooner.
constexpr long long kFramesPerLook = 60;
constexpr double kFramesPerSecond = 60;

game::ScriptCommand command(game::ScriptCommand::Kind kind, long long number = 0) {
    game::ScriptCommand line;
    line.kind = kind;
    line.number = number;
    return line;
}

// The stage the front end offers as the newest, counted from 0.
int newestStage() {
    return std::clamp(game::SavedState::getInt(game::saved_keys::kTaskIndex, 1), 1, game::kStageTaskCount) -
           1;
}

} // namespace

std::vector<StageResult> playCampaign(unsigned seed, int stages, const std::string& resourceFolder) {
    using Kind = game::ScriptCommand::Kind;
    std::vector<StageResult> results(static_cast<std::size_t>(stages));
    std::vector<std::uint64_t> framesSpent(static_cast<std::size_t>(stages), 0);
    std::ostringstream out;
    std::ostringstream err;
    game::ScriptSettings settings;
    settings.resourceFolder = resourceFolder;
    settings.seed = seed;
    game::ScriptSession session(settings, false, out, err);
    if (!session.start()) {
        std::fprintf(stderr, "prove: %s", err.str().c_str());
        return results;
    }
    // A fixed day, so the sign-in board and its gold are the same in every campaign.
    game::ScriptCommand clock = command(Kind::Clock);
    clock.date = {2026, 6, 1};
    session.run(clock);
    session.run(command(Kind::Launch));
    game::Autoplay& bot = game::sharedAutoplay();
    bot.clearRuns();
    session.run(command(Kind::Autoplay, 1));
    std::size_t runsSeen = 0;
    // The campaign ends when the last stage asked for is won, or when its time is up.
    // A won run raises the newest stage as its win begins; its record comes at its result board.
    const std::uint64_t cap = static_cast<std::uint64_t>(stages) * (kFramesPerStage + kFramesPerStage / 4);
    std::uint64_t played = 0;
    while (!results.back().won && played < cap) {
        const int stage = std::min(newestStage(), stages - 1);
        played += kFramesPerLook;
        session.run(command(Kind::Frames, kFramesPerLook));
        framesSpent[static_cast<std::size_t>(stage)] += kFramesPerLook;
        for (; runsSeen < bot.runs().size(); ++runsSeen) {
            const game::Autoplay::RunRecord& run = bot.runs()[runsSeen];
            if (run.stageIndex >= stages) {
                continue;
            }
            StageResult& result = results[static_cast<std::size_t>(run.stageIndex)];
            if (result.won) {
                continue;
            }
            if (run.won) {
                result = {true, framesSpent[static_cast<std::size_t>(run.stageIndex)], run.livesLeft,
                          run.jewels, result.deaths};
            } else {
                ++result.deaths;
            }
        }
        // A stage not won in its time is opened by hand (the bot goes back to the stage selection
        // after its next loss, since the stage is then no longer the newest).
        if (!results[static_cast<std::size_t>(stage)].won &&
            framesSpent[static_cast<std::size_t>(stage)] >= kFramesPerStage && newestStage() == stage) {
            if (stage + 1 >= stages) {
                break;
            }
            std::fprintf(stderr, "prove: seed %u gives up on stage %d after %llu frames\n", seed, stage + 1,
                         static_cast<unsigned long long>(framesSpent[static_cast<std::size_t>(stage)]));
            game::ScriptCommand open = command(Kind::Set, stage + 2);
            open.text = game::saved_keys::kTaskIndex;
            session.run(open);
        }
    }
    session.run(command(Kind::Autoplay, 0));
    return results;
}

std::string campaignTable(const std::vector<std::vector<StageResult>>& campaigns) {
    std::ostringstream table;
    const std::size_t seeds = campaigns.size();
    const std::size_t stages = campaigns.empty() ? 0 : campaigns.front().size();
    table << "| stage | won | time to win | lives left | jewels | deaths | win rate |\n";
    table << "|---|---|---|---|---|---|---|\n";
    for (std::size_t stage = 0; stage < stages; ++stage) {
        int wins = 0;
        double seconds = 0;
        double lives = 0;
        double jewels = 0;
        double deaths = 0;
        for (const auto& campaign : campaigns) {
            const StageResult& result = campaign[stage];
            deaths += result.deaths;
            if (result.won) {
                ++wins;
                seconds += static_cast<double>(result.framesToWin) / kFramesPerSecond;
                lives += result.livesLeft;
                jewels += result.jewels;
            }
        }
        char row[256];
        const double won = wins > 0 ? wins : 1;
        if (wins > 0) {
            std::snprintf(row, sizeof row, "| %zu | %s | %.0f | %.1f | %.0f | %.1f | %d/%zu |\n", stage + 1,
                          2 * static_cast<std::size_t>(wins) > seeds ? "yes" : "no", seconds / won,
                          lives / won, jewels / won, deaths / static_cast<double>(seeds), wins, seeds);
        } else {
            std::snprintf(row, sizeof row, "| %zu | no | — | — | — | %.1f | 0/%zu |\n", stage + 1,
                          deaths / static_cast<double>(seeds), seeds);
        }
        table << row;
    }
    return table.str();
}

} // namespace prove
