#pragma once

#include "game/autoplay/autoplay_planner.h"
#include "game/autoplay/autoplay_sight.h"

#include "engine/base/geometry.h"
#include "engine/platform/controller.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Controller;
class Node;
class Scene;
} // namespace engine

namespace game {

class GamePlayMenuLayer;
class GamePlayScene;

// A bot that plays like a person. Before every frame it looks at the screen — the map around the
// runner, the enemies, the fires, the HUD and the boards — and presses the controls a player would,
// as touches through the controller, so a recording holds its presses like any finger's. It never
// sets game state. In a run it jumps, double-
// jumps, flies, strikes, uses pills and shields and answers the tutorial; on the result board it
// goes back to the stage selection after a win (or restarts after a loss), and in the front end it
// signs in, starts and picks the newest stage, so it plays a whole campaign through the real menus.
class Autoplay {
public:
    // What hurt the runner, as the bot saw it: the fire at its feet, an enemy beside it, the tiles
    // at its feet (nothing else near), or a fall off the bottom of the screen.
    enum class HitCause { Fire, Enemy, Tile, Fall };
    static constexpr std::size_t kHitCauseCount = 4;

    // One finished run, as the bot saw it end: won when the result board shows the won title.
    struct RunRecord {
        int stageIndex = 0;
        bool won = false;
        int livesLeft = 0;
        int jewels = 0;
        // The Director's frame count when the bot first saw the run.
        std::uint64_t startFrame = 0;
        // Hits (a life, the shield or a flight lost) and falls, by cause.
        std::array<int, kHitCauseCount> hits{};
    };

    // Starts looking before every frame of the Director and pressing through `controller`.
    void attach(engine::Controller& controller);
    void detach();
    bool isAttached() const { return attached_; }

    // What the bot does before one frame; `attach` calls it from the Director.
    void beforeFrame();

    const std::vector<RunRecord>& runs() const { return runs_; }
    void clearRuns() { runs_.clear(); }

    // The bot's fingers have touch ids of their own, the controller's range for a program that plays
    // by itself, clear of the actions' and the fingers'.
    static constexpr int kFirstTouchId = engine::Controller::kFirstProgramTouchId;
    static constexpr int kLastTouchId = kFirstTouchId + engine::Controller::kProgramTouchIdCount - 1;

private:
    void playRun(GamePlayScene& play);
    bool answerTutorial(const GamePlayScene& play, const GamePlayMenuLayer& hud);
    bool useItems(const GamePlayScene& play, const GamePlayMenuLayer& hud, const RunSight& sight,
                  const JumpPlanner::FirstMoves& moves);
    bool strikeNow(const RunSight& sight) const;
    void leaveResultBoard(const GamePlayScene& play, const GamePlayMenuLayer& hud);
    void recordRunEnd(const GamePlayScene& play, const GamePlayMenuLayer& hud);
    void countHits(const RunSight& sight);
    void useFrontEnd(engine::Scene& scene);
    // Counts down the wait before the next press on a menu; true (and the wait starts again) when
    // it is over.
    bool waitedOnMenu();
    // Whether the saved count of the item (a resource catalogue key: pills or shields) is above 0,
    // as the shop and the run's buttons show it.
    static bool hasItems(int catalogueKey);

    // A tap on the node's picture, where a player would put a finger; nothing when it is hidden.
    void tapNode(const engine::Node* node);
    void tap(engine::Vec2 designPoint);

    bool attached_ = false;
    engine::Controller* controller_ = nullptr;
    int listener_ = 0;
    JumpPlanner planner_;
    std::optional<RunSight> lastSight_;
    const GamePlayScene* currentRun_ = nullptr;
    int lastRunFrame_ = 0;
    std::uint64_t framesOnBoard_ = 0;
    bool runRecorded_ = false;
    std::uint64_t runStartFrame_ = 0;
    std::array<int, kHitCauseCount> runHits_{};
    bool fallen_ = false;
    // Frames to wait before the next press on a menu, as a person reads a screen before tapping.
    int menuPatience_ = 0;
    int nextTouchId_ = kFirstTouchId;
    // Frames the runner's strike, pressed by the bot, still plays.
    int strikeFramesLeft_ = 0;
    std::vector<RunRecord> runs_;
};

// The bot of the process: the command line's --autoplay and the scripts' `autoplay on|off` share it.
Autoplay& sharedAutoplay();

} // namespace game
