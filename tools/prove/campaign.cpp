/*
 * Lets the autoplay bot play the stages in order through a script session and records for each
 * stage whether it was won, how long that took and what it cost. A stage's time limit comes from
 * its goal and the average content of its maps; a stage that outlasts its limit is given up and
 * the next one opened through the saved stage number. Results can be written as a line of numbers
 * and read back, and several campaigns are merged into one Markdown table. The session must have
 * started before the limits are worked out or the bot is switched on.
 */
#include "tools/prove/campaign.h"

#include "game/app/script/script_command.h"
#include "game/app/script/script_session.h"
#include "game/autoplay/autoplay.h"
#include "game/data/resource_catalogue.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/data/stage_tasks.h"
#include "game/play/run_gold.h"
#include "game/play/segment_grid.h"

#include "engine/base/ref.h"
#include "engine/scene/director.h"
#include "engine/tilemap/tmx_tiled_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace prove {
namespace {

// The campaign looks at the bot's runs this often; a shorter step notices a stage's end sooner.
constexpr long long kFramesPerLook = 60;

// At the starting speed a segment passes in 100 frames (800 points at 8 a frame), and the distance
// grows by one for each of the two live segments every frame.
constexpr double kFramesPerSegment = 100;
constexpr double kDistancePerFrame = 2;
// Enemies are of a kind drawn at random from three.
constexpr double kEnemyKinds = 3;

// A stage's index modulo this picks its style, so stages 0, 1, 2 and 3 use styles 0, 1, 2 and 0.
constexpr int kMapStyles = 3;

game::ScriptCommand command(game::ScriptCommand::Kind kind, long long number = 0) {
    game::ScriptCommand line;
    line.kind = kind;
    line.number = number;
    return line;
}

// The stage the front end offers as the newest, counted from 0.
int newestStage() {
    // The saved number counts from 1 and is clamped to the stages that have a task: a saved 5
    // gives 4, and a save without the key gives 0.
    return std::clamp(game::SavedState::getInt(game::saved_keys::kTaskIndex, 1), 1, game::kStageTaskCount) -
           1;
}

// What a segment of a map style holds on average: jewel value and enemies.
struct SegmentContent {
    double jewels = 0;
    double enemies = 0;
};

// Loads each map of the style, adds up the jewel values and enemy objects, and divides by the
// number of files listed. The divisor is at least 1, so an empty list gives zeros.
SegmentContent meanContent(int mapStyle) {
    const game::CatalogueRun files = game::segmentListForStyle(mapStyle);
    SegmentContent total;
    for (int n = 1; n <= files.length; ++n) {
        engine::TMXTiledMap* map = engine::TMXTiledMap::create(files.frame(n));
        if (map == nullptr) {
            continue;
        }
        if (const engine::TMXLayer* layer = map->getLayer(game::kJewelLayer)) {
            for (int row = 0; row < game::kSegmentRows; ++row) {
                for (int column = 0; column < game::kSegmentColumns; ++column) {
                    const std::uint32_t gid = layer->getTileGIDAt(column, row);
                    // Gid 0 is an empty cell; it and a tile without properties add nothing.
                    const engine::TmxProperties* properties =
                        gid == 0 ? nullptr : map->getPropertiesForGID(gid);
                    total.jewels += properties == nullptr
                                        ? 0
                                        : game::jewelValueOfType(properties->integer(game::kJewelTypeKey));
                }
            }
        }
        if (const engine::TmxObjectGroup* enemies = map->getObjectGroup("enemy")) {
            total.enemies += static_cast<double>(enemies->objects.size());
        }
    }
    // Empties the autorelease pool once the totals are plain numbers; no map pointer may be used
    // after this.
    engine::AutoreleasePool::drain();
    const double count = std::max(1, files.length);
    return {total.jewels / count, total.enemies / count};
}

// The three goals for a single enemy kind share one name, so the table does not tell them apart.
const char* goalName(game::GoalType type) {
    switch (type) {
    case game::GoalType::Gold:
        return "gold";
    case game::GoalType::Distance:
        return "distance";
    case game::GoalType::AllKills:
        return "enemies";
    case game::GoalType::Enemy1Kills:
    case game::GoalType::Enemy2Kills:
    case game::GoalType::Enemy3Kills:
        return "enemies of a kind";
    }
    return "?";
}

} // namespace

// Estimates the frames a run needs if it collects everything on its way at the starting speed,
// then multiplies by kLimitOverBestCase and never goes below kShortestLimitFrames. A distance goal
// of 3000, at 2 a frame, has a best case of 1500 frames.
std::uint64_t stageLimitFrames(int stage) {
    const game::StageTask& task = game::stageTaskFor(stage);
    const SegmentContent content = meanContent(stage % kMapStyles);
    const double goal = task.value;
    double best = 0;
    switch (task.type) {
    case game::GoalType::Gold:
        // A gold goal of 500 with 50 jewels to a segment takes 10 segments, or 1000 frames. The
        // floor of 1 keeps a style without jewels from dividing by zero.
        best = goal / std::max(1.0, content.jewels) * kFramesPerSegment;
        break;
    case game::GoalType::Distance:
        best = goal / kDistancePerFrame;
        break;
    case game::GoalType::AllKills:
        // The floor counts at least one enemy to ten segments, so a style without enemies still
        // gets a finite limit.
        best = goal / std::max(0.1, content.enemies) * kFramesPerSegment;
        break;
    case game::GoalType::Enemy1Kills:
    case game::GoalType::Enemy2Kills:
    case game::GoalType::Enemy3Kills:
        // Only one enemy in three is expected to be of the wanted kind: a goal of 20 means meeting
        // 60, which at 2 to a segment is 30 segments, or 3000 frames.
        best = goal * kEnemyKinds / std::max(0.1, content.enemies) * kFramesPerSegment;
        break;
    }
    return std::max(kShortestLimitFrames, static_cast<std::uint64_t>(std::ceil(best * kLimitOverBestCase)));
}

// Plays one campaign and returns one result for each stage, by index. `stages` must be at least 1,
// since the loop reads the last result. If the session does not start, the error goes to stderr
// and the results come back untouched.
std::vector<StageResult> playCampaign(unsigned seed, int stages, const std::string& resourceFolder) {
    using Kind = game::ScriptCommand::Kind;
    std::vector<StageResult> results(static_cast<std::size_t>(stages));
    std::vector<std::uint64_t> framesSpent(static_cast<std::size_t>(stages), 0);
    std::vector<bool> givenUp(static_cast<std::size_t>(stages), false);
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
    std::vector<std::uint64_t> limits;
    for (int stage = 0; stage < stages; ++stage) {
        limits.push_back(stageLimitFrames(stage));
    }
    // A fixed day, so the sign-in board and its gold are the same in every campaign.
    game::ScriptCommand clock = command(Kind::Clock);
    clock.date = {2026, 6, 1};
    session.run(clock);
    session.run(command(Kind::Launch));
    game::Autoplay& bot = game::sharedAutoplay();
    // The bot is a shared object and may still hold the runs of an earlier campaign; `runsSeen`
    // starts at 0, so its list has to start empty too.
    bot.clearRuns();
    session.run(command(Kind::Autoplay, 1));
    std::size_t runsSeen = 0;
    // Runs begun before this frame are not counted: a stage was opened by hand after they began.
    std::uint64_t countFrom = 0;
    // Bounds the whole campaign at the sum of the limits plus a quarter of each: a limit of 6000
    // adds 7500 frames.
    std::uint64_t cap = 0;
    for (std::uint64_t limit : limits) {
        cap += limit + limit / 4;
    }
    std::uint64_t played = 0;
    while (!results.back().won && played < cap) {
        // Read before the frames are played, so the whole look is charged to the stage that was
        // newest when it began, even if that stage is won during it. The clamp keeps the index in
        // range once a stage beyond the last one asked for is open.
        const int stage = std::min(newestStage(), stages - 1);
        played += kFramesPerLook;
        session.run(command(Kind::Frames, kFramesPerLook));
        framesSpent[static_cast<std::size_t>(stage)] += kFramesPerLook;
        // `runsSeen` carries over from look to look, so each finished run is taken once.
        for (; runsSeen < bot.runs().size(); ++runsSeen) {
            const game::Autoplay::RunRecord& run = bot.runs()[runsSeen];
            if (run.stageIndex >= stages || run.startFrame < countFrom) {
                continue;
            }
            StageResult& result = results[static_cast<std::size_t>(run.stageIndex)];
            // Hits are added before the test below, so runs on a stage already won or given up
            // still count towards its hits, though not towards its deaths or its win.
            for (std::size_t cause = 0; cause < kHitCauses; ++cause) {
                result.hits[cause] += run.hits[cause];
            }
            if (result.won || givenUp[static_cast<std::size_t>(run.stageIndex)]) {
                continue;
            }
            if (run.won) {
                result.won = true;
                // The look's frames have already been added, so the time to win is a multiple of
                // kFramesPerLook, rounded up to the end of the look.
                result.framesToWin = framesSpent[static_cast<std::size_t>(run.stageIndex)];
                result.livesLeft = run.livesLeft;
                result.jewels = run.jewels;
            } else {
                ++result.deaths;
            }
        }
        // A stage not won in its time is given up on and the next one opened by hand (the bot goes
        // back to the stage selection after its next run, since the stage is then no longer the
        // newest).
        const auto at = static_cast<std::size_t>(stage);
        // The newest stage is read again because the look may have moved it on; opening a stage by
        // hand is only for a campaign still stuck on this one.
        if (!results[at].won && framesSpent[at] >= limits[at] && newestStage() == stage) {
            givenUp[at] = true;
            // After the last stage there is nothing left to open, so giving up on it ends the
            // campaign.
            if (stage + 1 >= stages) {
                break;
            }
            std::fprintf(stderr, "prove: seed %u gives up on stage %d after %llu frames\n", seed, stage + 1,
                         static_cast<unsigned long long>(framesSpent[at]));
            // `stage` counts from 0 and the saved number from 1, so the next stage is saved as
            // stage + 2: giving up on index 3 saves 5, which newestStage() reads as index 4.
            game::ScriptCommand open = command(Kind::Set, stage + 2);
            open.text = game::saved_keys::kTaskIndex;
            session.run(open);
            results[at + 1].openedByHand = true;
            countFrom = engine::Director::shared().getTotalFrames();
        }
    }
    // Every way out of the loop comes through here, so the bot switched on above is switched off
    // again.
    session.run(command(Kind::Autoplay, 0));
    return results;
}

// Writes six numbers and then the hits by cause for each stage, all parted by spaces, with the
// flags as 0 or 1 and no line break. resultsOfLine reads the fields in this same order, so the two
// must change together.
std::string resultsLine(const std::vector<StageResult>& results) {
    std::ostringstream line;
    for (const StageResult& result : results) {
        line << result.won << ' ' << result.framesToWin << ' ' << result.livesLeft << ' ' << result.jewels
             << ' ' << result.deaths << ' ' << result.openedByHand;
        for (int hits : result.hits) {
            line << ' ' << hits;
        }
        line << ' ';
    }
    return line.str();
}

std::vector<StageResult> resultsOfLine(const std::string& line) {
    std::istringstream in(line);
    std::vector<StageResult> results;
    StageResult result;
    // The read fails when the text runs out, which ends the loop; the number of stages is not
    // stored in the line.
    while (in >> result.won >> result.framesToWin >> result.livesLeft >> result.jewels >> result.deaths >>
           result.openedByHand) {
        for (int& hits : result.hits) {
            in >> hits;
        }
        results.push_back(result);
    }
    return results;
}

// Makes one row for each entry of `limits`. Time, lives and jewels are averaged over the campaigns
// that won the stage, while deaths and hits are averaged over all campaigns.
std::string campaignTable(const std::vector<std::vector<StageResult>>& campaigns,
                          const std::vector<std::uint64_t>& limits) {
    std::ostringstream table;
    const std::size_t seeds = campaigns.size();
    const std::size_t stages = limits.size();
    table << "| stage | goal | limit (s) | won | time to win (s) | lives left | jewels | deaths |";
    for (const char* cause : kHitCauseNames) {
        table << " hits: " << cause << " |";
    }
    // The separator needs as many cells as the header: eight here, one for each hit cause, and two
    // for the closing columns.
    table << " opened by hand | win rate |\n|---|---|---|---|---|---|---|---|";
    for (std::size_t cause = 0; cause < kHitCauses; ++cause) {
        table << "---|";
    }
    table << "---|---|\n";
    // With no campaigns the divisor is 1, so the averages come out as 0.
    const double perSeed = seeds > 0 ? static_cast<double>(seeds) : 1;
    for (std::size_t stage = 0; stage < stages; ++stage) {
        int wins = 0;
        int byHand = 0;
        double seconds = 0;
        double lives = 0;
        double jewels = 0;
        double deaths = 0;
        std::array<double, kHitCauses> hits{};
        for (const auto& campaign : campaigns) {
            if (stage >= campaign.size()) {
                continue;
            }
            const StageResult& result = campaign[stage];
            deaths += result.deaths;
            byHand += result.openedByHand ? 1 : 0;
            for (std::size_t cause = 0; cause < kHitCauses; ++cause) {
                hits[cause] += result.hits[cause];
            }
            if (result.won) {
                ++wins;
                seconds += static_cast<double>(result.framesToWin) / kFramesPerSecond;
                lives += result.livesLeft;
                jewels += result.jewels;
            }
        }
        const game::StageTask& task = game::stageTaskFor(static_cast<int>(stage));
        char row[512];
        int used = std::snprintf(row, sizeof row, "| %zu | %s %d | %.0f | ", stage + 1, goalName(task.type),
                                 task.value, static_cast<double>(limits[stage]) / kFramesPerSecond);
        const double won = wins > 0 ? wins : 1;
        if (wins > 0) {
            // "yes" needs more than half of the campaigns: 3 wins of 5 pass, 2 of 4 do not.
            used += std::snprintf(row + used, sizeof row - static_cast<std::size_t>(used),
                                  "%s | %.0f | %.1f | %.0f | %.1f |",
                                  2 * static_cast<std::size_t>(wins) > seeds ? "yes" : "no", seconds / won,
                                  lives / won, jewels / won, deaths / perSeed);
        } else {
            // Without a win there is nothing to average, so those cells hold dashes; the deaths
            // are still shown.
            used += std::snprintf(row + used, sizeof row - static_cast<std::size_t>(used),
                                  "no | — | — | — | %.1f |", deaths / perSeed);
        }
        for (double count : hits) {
            used += std::snprintf(row + used, sizeof row - static_cast<std::size_t>(used), " %.1f |",
                                  count / perSeed);
        }
        std::snprintf(row + used, sizeof row - static_cast<std::size_t>(used), " %d | %d/%zu |\n", byHand,
                      wins, seeds);
        table << row;
    }
    return table.str();
}

} // namespace prove
