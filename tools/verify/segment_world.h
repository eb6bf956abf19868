#pragma once

// A real play scene of the game, used as a laboratory: one segment under test between two flat
// ones, the world scrolled by the game's own scroll step, and the runner's frame (a tap, then the
// motion step with its landing, pickups and hurt rules) run by the game's own code from any state.

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/tilemap/tmx_tiled_map.h"

#include <compare>
#include <string>
#include <vector>

namespace game {
class GamePlayScene;
}

namespace verify {

// How the world scrolls while the runner crosses: on foot at the running pace; big, speeding up
// from the running pace as big mode begins, or at the full big pace it reaches; or in flight.
// The speeds themselves come from the game's own scroll step.
enum class Pace { Running, Big, BigFull, Flying };

const char* paceName(Pace pace);

// The runner's vertical state between two frames: all that the motion step reads of it, besides
// the pace's own flags.
struct RunnerState {
    float y = 0;
    float speed = 0;
    int jumps = 0;
    auto operator<=>(const RunnerState&) const = default;
};

// A jewel cell of the segment under test.
struct JewelCell {
    int column = 0;
    int row = 0;
    auto operator<=>(const JewelCell&) const = default;
};

// What one frame did to a runner in a given state.
struct StepResult {
    RunnerState after;
    bool hurt = false;
    // The cell of the segment under test at the runner's feet as the frame began: the one whose
    // tile hurts it (the column is 25 or more once the runner is past the segment).
    JewelCell feet;
    // Jewels of the segment under test that the runner picked up in this frame.
    std::vector<JewelCell> jewels;
};

class SegmentWorld {
public:
    // Opens the play scene of `stage` (its map style gives the flat segment, the style's first
    // file) on the shipped resources the caller has put on the search path.
    explicit SegmentWorld(int stage);
    ~SegmentWorld();
    SegmentWorld(const SegmentWorld&) = delete;
    SegmentWorld& operator=(const SegmentWorld&) = delete;

    // The segment files of the stage's style, in list order.
    std::vector<std::string> segmentFiles() const;

    // Lays out flat | `file` | flat and scrolls until the runner's x is over the first column of
    // `file`, at the pace given (the flags of the pace are set on the play layer).
    void layOut(const std::string& file, Pace pace);
    // Scrolls the world by one frame with the game's own scroll step.
    void advance();
    // The world's scroll speed now, in points per frame.
    float scrollSpeed() const;
    // Whether the runner's x is over the segment after the one under test.
    bool pastSegment() const;
    // The column of the segment under test that the runner's x is over (25 or more past it).
    int column() const;
    // The jewel cells of the segment under test.
    std::vector<JewelCell> jewels() const;
    // The x of the segment under test's left edge on the screen now.
    float segmentX() const;
    // The segment under test as it was loaded.
    const engine::TmxTemplate& segmentMap() const;
    // Where on the screen the run's controls ahead of the runner cover the world: the jump, pill
    // and shield buttons, in design points.
    std::vector<engine::Rect> controlsAhead() const;
    // The x the runner keeps for the whole run.
    static float runnerX();

    // One frame of the runner from `state` (a tap first when `tap`), in the world as it stands.
    // The world is left as it was: effects, pickups and actions of the frame are undone.
    StepResult step(const RunnerState& state, bool tap);

    // For playing a crossing with real frames: lays out `file` at the running pace without its
    // enemies (the search leaves them out), one scroll step earlier than the search's first frame
    // (a real frame scrolls before it moves the runner), with the runner in `state`, unhurt and
    // not protected by a recent hit.
    void layOutForRealFrames(const std::string& file, const RunnerState& state);
    // The runner as the last frame left it, and whether it has been hurt since the lay-out.
    RunnerState runner() const;
    bool runnerHurt() const;

    // How a runner stands on the flat segment: the height the game lands it at.
    RunnerState standing() const { return standing_; }
    // The state a big runner cruises in, and the state of a flight at its lowest.
    RunnerState bigFloor() const;
    RunnerState lowFlight() const;
    // Whether taps can change anything from `state` at this pace (a third tap on foot is refused).
    bool mayTap(const RunnerState& state) const;
    // Whether a runner reaching the next segment in `state` is handed over fairly: on foot it must
    // still have its second jump in hand (standing or on its first jump), so the player can answer
    // whatever the next segment brings; a flight can always be steered.
    bool handsOver(const RunnerState& state) const;

private:
    game::GamePlayScene& play() const;
    void clearSegments();
    void setPace();
    void undoFrameEffects();
    RunnerState measureStanding();

    std::string saveFolder_;
    std::vector<std::string> files_;
    std::string flatFile_;
    Pace pace_ = Pace::Running;
    // Held here as well: at high paces the stream drops the segment under test while the runner
    // still runs over the one after it.
    engine::RefPtr<engine::TMXTiledMap> underTest_;
    engine::RefPtr<engine::TMXTiledMap> after_;
    // The children of each live segment once the world has scrolled, so the frame's effects can go.
    std::vector<std::pair<engine::TMXTiledMap*, std::vector<engine::Node*>>> settled_;
    RunnerState standing_;
};

} // namespace verify
