#include "tools/verify/readability.h"

#include "game/play/game_play_scene.h"
#include "game/play/motion_rules.h"
#include "game/play/segment_grid.h"

#include "engine/scene/director.h"
#include "engine/tilemap/tmx_template.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace verify {
namespace {

constexpr const char* kEnemyGroup = "enemy";

struct CellTerrain {
    bool landing = false;
    bool harmful = false;
};

// What the game's terrain rules make of a cell: a tile with properties carries the runner unless
// its surface height is "none", and hurts unless it is marked harmless.
CellTerrain terrainAt(const engine::TmxTemplate& map, int column, int row) {
    CellTerrain cell;
    for (const char* layer : {game::kHinderLayer, game::kRootLayer}) {
        const engine::TmxProperties* properties = map.propertiesForGid(map.gidAt(layer, column, row));
        if (properties == nullptr || properties->empty()) {
            continue;
        }
        const bool harmful = properties->integer(game::kHarmKey) != game::kHarmless;
        const bool surface = properties->integer(game::kSurfaceHeightKey) != game::kNoSurface;
        cell.harmful = cell.harmful || harmful;
        cell.landing = cell.landing || (surface && !harmful);
    }
    return cell;
}

bool columnHasLanding(const engine::TmxTemplate& map, int column) {
    for (int row = 0; row < game::kSegmentRows; ++row) {
        if (terrainAt(map, column, row).landing) {
            return true;
        }
    }
    return false;
}

float screenWidth() {
    const float design = engine::Director::shared().getDesignSize().width;
    // A segment is as wide as the screen.
    return design > 0 ? design : game::kSegmentWidth;
}

// The screen x at which a point at height `y`, scrolling in from the right, comes out from under
// the controls for good.
float clearFromX(const std::vector<engine::Rect>& controls, float y) {
    float x = screenWidth();
    for (const engine::Rect& rect : controls) {
        if (y >= rect.minY() && y <= rect.maxY()) {
            x = std::min(x, rect.minX());
        }
    }
    return x;
}

// The height on the screen of the middle of a cell's row.
float rowMiddleY(int row) {
    return static_cast<float>((game::kBottomRow - row) * game::kTileSide + game::kTileSide / 2);
}

std::string columns(const Gap& gap) {
    return gap.first == gap.last ? "column " + std::to_string(gap.first)
                                 : "columns " + std::to_string(gap.first) + " to " + std::to_string(gap.last);
}

void checkEnemiesAfterGaps(const SegmentWorld& world, const std::string& file, const std::vector<Gap>& gaps,
                           std::vector<std::string>& problems) {
    const engine::TmxObjectGroup* enemies = world.segmentMap().objectGroupNamed(kEnemyGroup);
    if (enemies == nullptr) {
        return;
    }
    for (const engine::TmxObject& enemy : enemies->objects) {
        const int column = std::atoi(enemy.text("x").c_str()) / game::kTileSide;
        for (const Gap& gap : gaps) {
            const int after = column - gap.last;
            if (after >= 1 && after <= kClearColumnsAfterGap) {
                problems.push_back(file + ": the enemy at column " + std::to_string(column) + " stands " +
                                   std::to_string(after) + " column(s) after the gap at " + columns(gap) +
                                   ", where a runner lands from the jump (" +
                                   std::to_string(kClearColumnsAfterGap) + " clear columns wanted)");
            }
        }
    }
}

// How many frames before the runner reaches a gap's near edge its far side is in the clear: the
// earliest of the landing cells of the first column after the gap to come out from under the
// controls.
float framesToJudge(const SegmentWorld& world, const Gap& gap, float speed) {
    const engine::TmxTemplate& map = world.segmentMap();
    const std::vector<engine::Rect> controls = world.controlsAhead();
    const int far = gap.last + 1;
    const float farMiddle = static_cast<float>((far - gap.first) * game::kTileSide + game::kTileSide / 2);
    float best = -1e9f;
    for (int row = 0; row < game::kSegmentRows; ++row) {
        if (!terrainAt(map, far, row).landing) {
            continue;
        }
        // When the runner's feet are at the near edge, the cell's middle is this far ahead of it.
        const float shownAt = clearFromX(controls, rowMiddleY(row));
        best = std::max(best, (shownAt - SegmentWorld::runnerX() - farMiddle) / speed);
    }
    return best;
}

void checkGapWidths(const SegmentWorld& world, const std::string& file, const std::vector<Gap>& gaps,
                    float speed, std::vector<std::string>& problems) {
    for (const Gap& gap : gaps) {
        const float frames = framesToJudge(world, gap, speed);
        if (frames < static_cast<float>(kJudgeFrames)) {
            problems.push_back(file + ": the gap at " + columns(gap) + " is " +
                               std::to_string((gap.last - gap.first + 1) * game::kTileSide) +
                               " points wide: at " + std::to_string(static_cast<int>(speed)) +
                               " points a frame its far side comes out from under the controls " +
                               std::to_string(static_cast<int>(frames)) + " frames before the jump (" +
                               std::to_string(kJudgeFrames) + " wanted); a stepping stone would split it");
        }
    }
}

// The harmful cells of the segment, in groups of cells that touch side by side or one above the
// other: a row of spikes or a wall of thorns is one thing for a player to answer.
std::vector<std::vector<JewelCell>> hazardGroups(const engine::TmxTemplate& map) {
    std::vector<std::vector<JewelCell>> groups;
    std::set<JewelCell> seen;
    for (int column = 0; column < game::kSegmentColumns; ++column) {
        for (int row = 0; row < game::kSegmentRows; ++row) {
            if (!terrainAt(map, column, row).harmful || seen.count({column, row}) != 0) {
                continue;
            }
            std::vector<JewelCell> group{{column, row}};
            seen.insert({column, row});
            for (std::size_t next = 0; next < group.size(); ++next) {
                const JewelCell at = group[next];
                for (const JewelCell step :
                     {JewelCell{1, 0}, JewelCell{-1, 0}, JewelCell{0, 1}, JewelCell{0, -1}}) {
                    const JewelCell near{at.column + step.column, at.row + step.row};
                    if (near.column < 0 || near.column >= game::kSegmentColumns || near.row < 0 ||
                        near.row >= game::kSegmentRows || seen.count(near) != 0 ||
                        !terrainAt(map, near.column, near.row).harmful) {
                        continue;
                    }
                    seen.insert(near);
                    group.push_back(near);
                }
            }
            std::sort(group.begin(), group.end());
            groups.push_back(std::move(group));
        }
    }
    return groups;
}

// The frame of a search (counted from its first, earlier ones below 0) at which the first cell of
// the group comes into the clear, the world scrolling at `speed`.
float firstSeen(const std::vector<engine::Rect>& controls, float firstSegmentX, float speed,
                const std::vector<JewelCell>& group) {
    float first = 1e9f;
    for (const JewelCell& cell : group) {
        const float middleX =
            firstSegmentX + static_cast<float>(cell.column * game::kTileSide + game::kTileSide / 2);
        const float clearX = std::min(clearFromX(controls, rowMiddleY(cell.row)), screenWidth());
        first = std::min(first, (middleX - clearX) / speed);
    }
    return first;
}

// The first tap of a runner's way across that the group's harm makes necessary: running on
// instead would be doomed with it and not without it.
std::optional<int> firstAnswer(const EntryOutcome& outcome, const CrossingResult& without) {
    for (const Reaction& reaction : outcome.reactions) {
        const auto next = static_cast<std::size_t>(reaction.frame + 1);
        if (reaction.idleNext && next < without.goodStates.size() &&
            without.goodStates[next].count(*reaction.idleNext) != 0) {
            return reaction.frame;
        }
    }
    return std::nullopt;
}

void checkHiddenHazards(SegmentWorld& world, const std::string& file, const std::string& label,
                        const CrossingResult& running, std::vector<std::string>& problems) {
    // A runner coming in on foot, the way most crossings begin.
    const RunnerState onFoot = world.standing();
    const auto entry = std::find_if(running.entries.begin(), running.entries.end(),
                                    [&](const EntryOutcome& outcome) { return outcome.entry == onFoot; });
    if (entry == running.entries.end() || !entry->crosses) {
        return;
    }
    const std::vector<engine::Rect> controls = world.controlsAhead();
    SearchOptions options;
    options.keepGoodStates = true;
    for (const std::vector<JewelCell>& group : hazardGroups(world.segmentMap())) {
        options.harmless = {group.begin(), group.end()};
        const CrossingResult without = searchCrossing(world, file, Pace::Running, {onFoot}, options);
        const std::optional<int> answer = firstAnswer(*entry, without);
        if (!answer) {
            continue;
        }
        const float seen = firstSeen(controls, without.segmentXs.front(), world.scrollSpeed(), group);
        const int afterSeen = static_cast<int>(static_cast<float>(*answer) - seen);
        if (afterSeen >= kJudgeFrames) {
            continue;
        }
        const int runnerColumn = static_cast<int>(
            (SegmentWorld::runnerX() - without.segmentXs[static_cast<std::size_t>(*answer)]) /
            static_cast<float>(game::kTileSide));
        const std::string when =
            afterSeen < 0 ? "while they are still under the controls"
                          : std::to_string(afterSeen) + " frames after they come out from under the controls";
        problems.push_back(label + ": the harmful tiles from row " + std::to_string(group.front().row) +
                           " column " + std::to_string(group.front().column) +
                           " must be answered with a tap at column " + std::to_string(runnerColumn) + ", " +
                           when + " (" + std::to_string(kJudgeFrames) + " wanted)");
    }
}

} // namespace

std::vector<Gap> gapsOf(const SegmentWorld& world) {
    std::vector<Gap> gaps;
    const engine::TmxTemplate& map = world.segmentMap();
    for (int column = 0; column < game::kSegmentColumns; ++column) {
        if (columnHasLanding(map, column)) {
            continue;
        }
        if (!gaps.empty() && gaps.back().last == column - 1) {
            gaps.back().last = column;
        } else {
            gaps.push_back({column, column});
        }
    }
    // A run of empty columns reaching the segment's edge is no gap to jump in one segment; the
    // contract keeps the ends as ground, so this only guards the arithmetic.
    std::erase_if(gaps,
                  [](const Gap& gap) { return gap.first == 0 || gap.last == game::kSegmentColumns - 1; });
    return gaps;
}

std::vector<std::string> readabilityProblems(SegmentWorld& world, const std::string& file,
                                             const std::string& label, const CrossingResult& running) {
    world.layOut(file, Pace::Running);
    std::vector<std::string> problems;
    const std::vector<Gap> gaps = gapsOf(world);
    checkEnemiesAfterGaps(world, label, gaps, problems);
    checkGapWidths(world, label, gaps, world.scrollSpeed(), problems);
    checkHiddenHazards(world, file, label, running, problems);
    return problems;
}

} // namespace verify
