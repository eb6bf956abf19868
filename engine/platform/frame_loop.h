#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Counts how many fixed frames are due on a clock that ticks at any rate. Time is kept in whole
// ticks and compared against frames exactly (ticks × frames per second against ticks per second),
// so no rounding drifts the count over a long session: after T seconds exactly ⌊T × 60⌋ frames
// have been due, however the time was sliced.
class FixedStepAccumulator {
public:
    // `maxFramesPerCall` bounds the catching up: when more frames than that are due at once (the
    // process was stopped in a debugger, the machine stalled), the extra time is dropped rather
    // than played out as a burst of frames.
    FixedStepAccumulator(std::uint64_t ticksPerSecond, std::uint32_t framesPerSecond,
                         std::uint32_t maxFramesPerCall);

    // Starts counting from `now`; time before it is never owed (start-up, coming back from the
    // background).
    void restart(std::uint64_t now);
    // The frames due since the last call, at most `maxFramesPerCall`; they count as played.
    std::uint32_t takeDueFrames(std::uint64_t now);
    // The tick at which the next frame becomes due.
    std::uint64_t nextFrameTick() const;

    std::uint64_t ticksPerSecond() const { return ticksPerSecond_; }

private:
    std::uint64_t ticksPerSecond_;
    std::uint32_t framesPerSecond_;
    std::uint32_t maxFramesPerCall_;
    // The tick counting starts from and the frames played since; the next frame is due at
    // origin + (framesPlayed + 1) × ticksPerSecond / framesPerSecond.
    std::uint64_t origin_ = 0;
    std::uint64_t framesPlayed_ = 0;
};

// What the frame loop stands on. The SDL platform gives it the performance counter, its event queue
// and the renderer's present; tests give it a simulated display.
struct FrameLoopHooks {
    // The clock, in ticks of `FixedStepAccumulator::ticksPerSecond`.
    std::function<std::uint64_t()> now;
    // Handles pending input and window events; false ends the loop.
    std::function<bool()> pollEvents;
    // True while the app is in the background: no frames are stepped or shown.
    std::function<bool()> isSuspended;
    // Steps the world one frame (the Director's step).
    std::function<void()> stepFrame;
    // Steps the world one frame without drawing it. Optional: when given, a pass that catches up
    // several frames steps all but the last with it, since only the last one is ever shown.
    std::function<void()> stepFrameUndrawn;
    // Shows what the last frame drew. With vertical sync this waits for the display's refresh.
    std::function<void()> present;
    // Waits until the clock reaches the given tick, or a little less when events arrive.
    std::function<void(std::uint64_t tick)> waitUntil;
    // Asked after each pass; true ends the loop (the Director has ended).
    std::function<bool()> shouldStop;
};

// The desktop frame loop: exactly 60 frames per second of wall time whatever the display's refresh
// rate. Each pass handles events, steps the frames that are due (a 30 Hz display gets two per
// refresh, a 144 Hz display one every 2.4 refreshes), shows the result when anything was stepped,
// and otherwise waits for the next frame. Of the frames stepped in one pass only the last is drawn:
// drawing the others would cost time a late machine lacks for pictures nobody sees. Coming back from the
// background restarts the count, so the time spent away is not caught up.
class FrameLoop {
public:
    static constexpr std::uint32_t kFramesPerSecond = 60;
    // Up to this many frames are stepped in one pass to catch up after a late frame; a longer stall
    // loses the rest. Raising it makes the game catch up longer stalls at the price of a visible jump.
    static constexpr std::uint32_t kMaxCatchUpFrames = 5;

    FrameLoop(std::uint64_t ticksPerSecond, FrameLoopHooks hooks);

    // Runs passes until an event or `shouldStop` ends it.
    void run();
    // One pass; false when the loop should end.
    bool runPass();

    std::uint64_t framesStepped() const { return framesStepped_; }

private:
    FrameLoopHooks hooks_;
    FixedStepAccumulator accumulator_;
    bool started_ = false;
    bool wasSuspended_ = false;
    std::uint64_t framesStepped_ = 0;
};

} // namespace engine
