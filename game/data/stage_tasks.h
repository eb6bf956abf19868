#pragma once

#include "game/data/resource_catalogue.h"

#include <array>

namespace game {

// What a stage's goal counts. The numbers are the ones the goal board's pictures are named after
// ("taskType1.png" … "taskType6.png").
enum class GoalType : int {
    Gold = 1,        // jewel value picked up (`runMoney`)
    Distance = 2,    // distance run
    AllKills = 3,    // enemies defeated, every kind
    Enemy3Kills = 4, // enemies of kind 52 defeated
    Enemy1Kills = 5, // enemies of kind 50 defeated
    Enemy2Kills = 6, // enemies of kind 51 defeated
};

struct StageTask {
    GoalType type;
    int value;
};

// One row per stage: the game has 24.
inline constexpr int kStageTaskCount = 24;

// The goal of every stage, by stage index. Raising a value makes that stage longer to win; the goal
// type decides which of the runner's counters the goal board follows.
inline constexpr std::array<StageTask, kStageTaskCount> StageTasks{{
    {GoalType::Gold, 1600},      {GoalType::Distance, 5000},  {GoalType::AllKills, 12},
    {GoalType::Enemy3Kills, 5},  {GoalType::Gold, 1100},      {GoalType::Distance, 12000},
    {GoalType::AllKills, 25},    {GoalType::Enemy1Kills, 12}, {GoalType::Gold, 1800},
    {GoalType::Distance, 25000}, {GoalType::AllKills, 50},    {GoalType::Enemy2Kills, 18},
    {GoalType::Gold, 2400},      {GoalType::Distance, 35000}, {GoalType::AllKills, 65},
    {GoalType::Enemy3Kills, 25}, {GoalType::Gold, 3800},      {GoalType::Distance, 55000},
    {GoalType::AllKills, 100},   {GoalType::Enemy1Kills, 38}, {GoalType::Gold, 5400},
    {GoalType::Distance, 75000}, {GoalType::AllKills, 135},   {GoalType::Enemy2Kills, 60},
}};

// How many stages are offered: the saved "taskIndex" (stages 1 to it get markers). A save holding
// less than 1 (edited by hand, or written as another type and read as 0) still offers the first
// stage, so the selection always has a stage to start.
int offeredStageCount();

// The row of a stage. A stage index outside the table (a caller's mistake) reads the nearest row
// rather than memory beyond the table.
const StageTask& stageTaskFor(int stageIndex);

// The segment files a run draws from, by map style (the stage index modulo 3): style 0 the "s_"
// maps, style 2 the numbered maps, and style 1 — or any other value — the "a_" maps.
CatalogueRun segmentListForStyle(int mapStyle);

// The background picture of a run and the spacing of its tiles, by background style (the stage index
// modulo 3); any other style is treated like 1.
struct BackgroundLook {
    const char* tileImage;
    int tileWidth;
};
BackgroundLook backgroundLookForStyle(int backgroundStyle);

} // namespace game
