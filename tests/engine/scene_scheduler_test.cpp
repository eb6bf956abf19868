// Interval timers: the frames they fire on, carried remainders, and changes to them.

#include "engine/base/log.h"
#include "scene_test_fixture.h"

#include <cmath>
#include <vector>

namespace engine::testing {
namespace {

// Checks on which frames interval timers fire and what time they report. A timer gathers frame
// intervals, fires once the sum reaches its interval and carries the rest over to the next round.
// `firingFrames` runs one such timer and collects frame numbers; during a step the Director's
// total covers only finished frames, hence the 1 added to it. These numbers count from the
// Director's last reset, so a test that measures more than once resets it in between.
class SchedulerTest : public EngineTest {
protected:
    // Schedules a timer of `interval` on a fresh node and returns the frames (1-based) it fired on
    // within `frames` frames.
    std::vector<int> firingFrames(float interval, int frames, std::vector<float>* heard = nullptr) {
        Node* node = addNode(runScene());
        std::vector<int> fired;
        node->schedule("timer", interval, [&](float dt) {
            fired.push_back(static_cast<int>(Director::shared().getTotalFrames()) + 1);
            if (heard != nullptr) {
                heard->push_back(dt);
            }
        });
        steps(frames);
        // The callback refers to `fired` and `heard`, so it must be gone before this method
        // returns.
        node->unschedule("timer");
        return fired;
    }
};

TEST_F(SchedulerTest, TimersFireOnTheirFrames) {
    struct Case {
        const char* what;
        float interval;
        int frames;
        std::vector<int> expected;
    };
    // 0.07 s is 4.2 frames, so firings fall due at 4.2, 8.4, 12.6, 16.8 and 21 and happen on
    // frames 5, 9, 13, 17 and 21. Without the carried rest they would come every 5 frames.
    const Case cases[] = {
        {"0.2 s: the ground tremor", 0.2f, 60, {12, 24, 36, 48, 60}},
        {"0.1 s: the fireworks", 0.1f, 30, {6, 12, 18, 24, 30}},
        {"0.25 s", 0.25f, 45, {15, 30, 45}},
        {"every frame", 0.0f, 3, {1, 2, 3}},
        {"0.07 s carries its remainder", 0.07f, 42, {5, 9, 13, 17, 21, 26, 30, 34, 38, 42}},
        {"shorter than a frame fires once a frame", 0.005f, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::shared().reset();
        EXPECT_EQ(firingFrames(c.interval, c.frames), c.expected);
    }
}

TEST_F(SchedulerTest, ATimerKeepsItsFramesForAnHour) {
    // 216,000 frames of float frame intervals: every 12th frame fires, none early or late.
    std::vector<int> fired = firingFrames(0.2f, 216000);
    ASSERT_EQ(fired.size(), 18000u);
    for (std::size_t i = 0; i < fired.size(); ++i) {
        ASSERT_EQ(fired[i], static_cast<int>(12 * (i + 1))) << "firing " << i;
    }
}

TEST_F(SchedulerTest, TheCallbackHearsTheTimeSinceItLastFired) {
    std::vector<float> heard;
    firingFrames(0.07f, 9, &heard);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0], 5.0 / 60, 1e-6);
    // Four frames have passed, but the 0.0133 s left over from the first round counts too: about
    // 0.08 s in all.
    EXPECT_NEAR(heard[1], 4.0 / 60 + (5.0 / 60 - 0.07), 1e-6);
}

TEST_F(SchedulerTest, SchedulingAKeyAgainChangesItsInterval) {
    Node* node = addNode(runScene());
    int fired = 0;
    node->schedule("t", 0.5f, [&](float) { ++fired; });
    steps(6);
    // The key keeps its gathered time but takes the new interval and callback: 7 frames exceed 0.1
    // s, so it fires at once and adds 10, not 1.
    node->schedule("t", 0.1f, [&](float) { fired += 10; });
    steps(1);
    EXPECT_EQ(fired, 10) << "the 0.1 s gathered before counts towards the new interval";
    node->unscheduleAllCallbacks();
    EXPECT_FALSE(node->isScheduled("t"));
}

TEST_F(SchedulerTest, ATimerScheduledDuringAFrameStartsCountingOnTheNext) {
    Node* node = addNode(runScene());
    std::vector<int> fired;
    node->schedule("starter", 0, [&](float) {
        // Schedules "late" once, in frame 1. Its 0.05 s are 3 frames, counted from frame 2, so it
        // fires on frames 4 and 7.
        if (!node->isScheduled("late")) {
            node->schedule("late", 0.05f, [&](float) {
                fired.push_back(static_cast<int>(Director::shared().getTotalFrames()) + 1);
            });
        }
    });
    steps(7);
    EXPECT_EQ(fired, (std::vector<int>{4, 7}));
}

TEST_F(SchedulerTest, UnschedulingWhatIsNotScheduledIsLogged) {
    Node* node = addNode(runScene());
    LogCapture capture;
    node->unschedule("nothing");
    EXPECT_TRUE(capture.contains("\"nothing\" is not scheduled"));
    node->unscheduleUpdate();
    EXPECT_EQ(Scheduler::shared().size(), 0u);
}

TEST_F(SchedulerTest, ANodeFreedWithTimersTakesThemAlong) {
    Node* node = Node::create();
    node->schedule("t", 0.1f, [](float) {});
    node->scheduleUpdate();
    // One entry for the timer and one for the update. Neither keeps the node alive, so the drain
    // frees it.
    EXPECT_EQ(Scheduler::shared().size(), 2u);
    AutoreleasePool::drain();
    EXPECT_EQ(Scheduler::shared().size(), 0u);
}

} // namespace
} // namespace engine::testing
