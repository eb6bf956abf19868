#include "engine/platform/frame_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

constexpr std::uint64_t kTicksPerSecond = 1'000'000'000;

// A display with vertical sync at a given refresh rate, on a clock that only moves when the loop
// waits or presents (or when a step is made to take time on purpose).
struct SimulatedDisplay {
    explicit SimulatedDisplay(std::uint32_t hertz) : refreshHz(hertz) {}

    std::uint32_t refreshHz;
    std::uint64_t now = 0;
    std::uint64_t stopAt = 10 * kTicksPerSecond;
    std::uint64_t frames = 0;
    std::uint64_t framesSincePresent = 0;
    std::uint64_t largestBurst = 0;
    std::uint64_t presents = 0;
    // Frames stepped without drawing, and presents that did not show the last frame stepped.
    std::uint64_t undrawn = 0;
    bool lastStepDrawn = true;
    std::uint64_t stalePresents = 0;
    // Lets a test make one frame slow, or send the app to the background for a while.
    std::function<void(SimulatedDisplay&)> onStep;
    std::uint64_t suspendedFrom = 0;
    std::uint64_t suspendedUntil = 0;
    std::uint64_t framesWhileSuspended = 0;

    bool suspended() const { return now >= suspendedFrom && now < suspendedUntil; }

    FrameLoopHooks hooks() {
        FrameLoopHooks h;
        h.now = [this] { return now; };
        h.pollEvents = [] { return true; };
        h.isSuspended = [this] { return suspended(); };
        h.stepFrame = [this] {
            ++frames;
            ++framesSincePresent;
            if (suspended()) {
                ++framesWhileSuspended;
            }
            lastStepDrawn = true;
            if (onStep) {
                onStep(*this);
            }
        };
        h.stepFrameUndrawn = [this, step = h.stepFrame] {
            step();
            ++undrawn;
            lastStepDrawn = false;
        };
        h.present = [this] {
            ++presents;
            if (!lastStepDrawn) {
                ++stalePresents;
            }
            largestBurst = std::max(largestBurst, framesSincePresent);
            framesSincePresent = 0;
            // Vertical sync: the present returns at the next refresh of the display.
            std::uint64_t refresh = kTicksPerSecond / refreshHz;
            now = (now / refresh + 1) * refresh;
        };
        h.waitUntil = [this](std::uint64_t tick) { now = std::max(now, tick); };
        h.shouldStop = [this] { return now >= stopAt; };
        return h;
    }

    void run() {
        FrameLoop loop(kTicksPerSecond, hooks());
        loop.run();
    }
};

TEST(FrameLoop, RunsSixtyFramesPerSecondWhateverTheRefreshRate) {
    struct Case {
        std::uint32_t hertz;
        std::uint64_t largestBurst;
    };
    // A 30 Hz display gets two frames per refresh; faster displays never get more than one.
    for (Case c : {Case{30, 2}, Case{60, 1}, Case{144, 1}, Case{240, 1}}) {
        SimulatedDisplay display(c.hertz);
        display.run();
        SCOPED_TRACE(c.hertz);
        EXPECT_NEAR(static_cast<double>(display.frames), 600.0, 1.0);
        EXPECT_EQ(display.largestBurst, c.largestBurst);
    }
}

TEST(FrameLoop, CatchesUpAfterALateFrame) {
    SimulatedDisplay display(60);
    // Frame 100 takes 50 ms (three frames' time); the loop steps the missed frames at once.
    display.onStep = [](SimulatedDisplay& d) {
        if (d.frames == 100) {
            d.now += 50'000'000;
        }
    };
    display.run();
    EXPECT_NEAR(static_cast<double>(display.frames), 600.0, 1.0);
    EXPECT_GE(display.largestBurst, 3u);
}

TEST(FrameLoop, DrawsOnlyTheLastFrameOfACatchUp) {
    struct Case {
        const char* name;
        std::uint32_t hertz;
        std::uint64_t lateBy;
    };
    // A 30 Hz display catches up one frame every refresh; a late frame makes a burst of three; a
    // stall a burst of the bound.
    for (Case c :
         {Case{"30 Hz", 30, 0}, Case{"late frame", 60, 50'000'000}, Case{"stall", 60, 2 * kTicksPerSecond}}) {
        SCOPED_TRACE(c.name);
        SimulatedDisplay display(c.hertz);
        display.onStep = [lateBy = c.lateBy](SimulatedDisplay& d) {
            if (d.frames == 100) {
                d.now += lateBy;
            }
        };
        display.run();
        // Every frame is stepped, one drawing per present, and each present shows the newest frame.
        EXPECT_EQ(display.frames - display.undrawn, display.presents);
        EXPECT_EQ(display.stalePresents, 0u);
        EXPECT_GT(display.undrawn, 0u);
    }
}

TEST(FrameLoop, DrawsEveryFrameWithoutAnUndrawnStep) {
    SimulatedDisplay display(30);
    FrameLoopHooks hooks = display.hooks();
    hooks.stepFrameUndrawn = nullptr;
    FrameLoop loop(kTicksPerSecond, hooks);
    loop.run();
    EXPECT_NEAR(static_cast<double>(display.frames), 600.0, 1.0);
    EXPECT_EQ(display.undrawn, 0u);
    EXPECT_EQ(display.largestBurst, 2u);
}

TEST(FrameLoop, BoundsTheCatchingUpAfterAStall) {
    SimulatedDisplay display(60);
    // A two-second stall must not be played out as 120 frames in a row.
    display.onStep = [](SimulatedDisplay& d) {
        if (d.frames == 100) {
            d.now += 2 * kTicksPerSecond;
        }
    };
    display.run();
    EXPECT_EQ(display.largestBurst, FrameLoop::kMaxCatchUpFrames);
    EXPECT_LT(display.frames, 500u);
}

TEST(FrameLoop, StepsNothingInTheBackgroundAndDoesNotCatchUpAfterwards) {
    SimulatedDisplay display(60);
    display.suspendedFrom = 2 * kTicksPerSecond;
    display.suspendedUntil = 5 * kTicksPerSecond;
    display.run();
    EXPECT_EQ(display.framesWhileSuspended, 0u);
    // Seven seconds in the foreground.
    EXPECT_NEAR(static_cast<double>(display.frames), 420.0, 2.0);
    EXPECT_EQ(display.largestBurst, 1u);
}

TEST(FrameLoop, EndsWhenEventsSayQuit) {
    SimulatedDisplay display(60);
    FrameLoopHooks hooks = display.hooks();
    int polls = 0;
    hooks.pollEvents = [&polls] { return ++polls < 10; };
    FrameLoop loop(kTicksPerSecond, hooks);
    loop.run();
    EXPECT_EQ(polls, 10);
    EXPECT_LT(loop.framesStepped(), 10u);
}

TEST(FixedStepAccumulator, CountsFramesExactlyOnAnOddClock) {
    // A clock of 1000 ticks a second does not divide into 60 frames; no drift may build up.
    FixedStepAccumulator accumulator(1000, 60, 1000);
    accumulator.restart(0);
    std::uint64_t frames = 0;
    for (std::uint64_t t = 1; t <= 60'000; t += 7) {
        frames += accumulator.takeDueFrames(t);
    }
    // The last call is at tick 59 998: 3 599.88 frames' worth of time.
    EXPECT_EQ(frames, 3599u);
    EXPECT_GT(accumulator.nextFrameTick(), 59'998u);
}

} // namespace
} // namespace engine
