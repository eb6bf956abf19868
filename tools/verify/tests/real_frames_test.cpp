// The verifier's search steps the runner with the game's own functions one frame at a time; this
// test plays the way it finds with real frames of the game (the director's step, taps through the
// touch dispatch, every step of the frame update) and sees the runner go through the same states
// and get across, so the search and the game cannot drift apart.

#include "tools/verify/crossing_search.h"
#include "tools/verify/segment_world.h"

#include "engine/io/resource_paths.h"
#include "engine/scene/director.h"
#include "engine/scene/touch_dispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using verify::Pace;
using verify::RunnerState;
using verify::SegmentWorld;

constexpr engine::Vec2 kJumpControl{700, 75};

class RealFramesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::ResourcePaths::shared().reset();
        engine::ResourcePaths::shared().addSearchPath(JADE_RES_DIR);
    }
    static void TearDownTestSuite() { engine::ResourcePaths::shared().reset(); }

    // Plays `taps` (one choice per frame) on `file` with real frames from `entry`; the runner's
    // state after each frame, up to a hurt or a fall.
    static std::vector<RunnerState> play(SegmentWorld& world, const std::string& file,
                                         const RunnerState& entry, const std::vector<bool>& taps) {
        world.layOutForRealFrames(file, entry);
        std::vector<RunnerState> states;
        for (const bool tap : taps) {
            if (tap) {
                engine::TouchDispatcher::shared().touchesBegan({{1, kJumpControl}},
                                                               engine::TouchSpace::DesignPoints);
                engine::TouchDispatcher::shared().touchesEnded({{1, kJumpControl}},
                                                               engine::TouchSpace::DesignPoints);
            }
            engine::Director::shared().step();
            if (world.runnerHurt() || world.runner().y < 0) {
                break;
            }
            states.push_back(world.runner());
        }
        return states;
    }
};

// Segments that need jumps: a pond, a wide lava pit under a cactus ball, spikes between enemies.
TEST_F(RealFramesTest, TheWaysTheSearchFindsAreTheWaysRealFramesGo) {
    for (const auto& [stage, file] :
         {std::pair{0, "s_7.tmx"}, std::pair{1, "a_8.tmx"}, std::pair{2, "21.tmx"}}) {
        SCOPED_TRACE(file);
        SegmentWorld world(stage);
        const RunnerState standing = world.standing();
        const verify::CrossingResult result = verify::searchCrossing(world, file, Pace::Running, {standing});
        ASSERT_EQ(result.entries.size(), 1u);
        const verify::EntryOutcome& way = result.entries.front();
        ASSERT_TRUE(way.crosses);
        ASSERT_GT(std::count(way.taps.begin(), way.taps.end(), true), 0);

        const std::vector<RunnerState> states = play(world, file, standing, way.taps);
        EXPECT_EQ(states, way.path) << "the real frames went another way";
        EXPECT_TRUE(world.pastSegment());

        // Without a tap the runner comes to grief: the crossing was the taps' doing.
        const std::vector<RunnerState> untapped =
            play(world, file, standing, std::vector<bool>(way.taps.size(), false));
        EXPECT_LT(untapped.size(), way.taps.size());
    }
}

} // namespace
