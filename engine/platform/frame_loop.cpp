#include "engine/platform/frame_loop.h"

#include <algorithm>
#include <utility>

namespace engine {

FixedStepAccumulator::FixedStepAccumulator(std::uint64_t ticksPerSecond, std::uint32_t framesPerSecond,
                                           std::uint32_t maxFramesPerCall)
    : ticksPerSecond_(std::max<std::uint64_t>(ticksPerSecond, 1)),
      framesPerSecond_(std::max(framesPerSecond, 1u)), maxFramesPerCall_(std::max(maxFramesPerCall, 1u)) {}

void FixedStepAccumulator::restart(std::uint64_t now) {
    origin_ = now;
    framesPlayed_ = 0;
}

std::uint32_t FixedStepAccumulator::takeDueFrames(std::uint64_t now) {
    if (now <= origin_) {
        return 0;
    }
    std::uint64_t framesSinceOrigin = (now - origin_) * framesPerSecond_ / ticksPerSecond_;
    std::uint64_t due = framesSinceOrigin - std::min(framesSinceOrigin, framesPlayed_);
    if (due > maxFramesPerCall_) {
        // Too far behind to catch up without a burst: play the bounded number now and count the
        // next frames from here, dropping the rest of the backlog.
        restart(now);
        return maxFramesPerCall_;
    }
    framesPlayed_ += due;
    return static_cast<std::uint32_t>(due);
}

std::uint64_t FixedStepAccumulator::nextFrameTick() const {
    // Rounded up, so that at the returned tick the frame is really due.
    std::uint64_t numerator = (framesPlayed_ + 1) * ticksPerSecond_;
    return origin_ + (numerator + framesPerSecond_ - 1) / framesPerSecond_;
}

FrameLoop::FrameLoop(std::uint64_t ticksPerSecond, FrameLoopHooks hooks)
    : hooks_(std::move(hooks)), accumulator_(ticksPerSecond, kFramesPerSecond, kMaxCatchUpFrames) {}

void FrameLoop::run() {
    while (runPass()) {
    }
}

bool FrameLoop::runPass() {
    if (!started_) {
        started_ = true;
        accumulator_.restart(hooks_.now());
    }
    if (!hooks_.pollEvents()) {
        return false;
    }
    if (hooks_.isSuspended()) {
        wasSuspended_ = true;
        // Nothing runs in the background; wake now and then to look at the events again.
        hooks_.waitUntil(hooks_.now() + accumulator_.ticksPerSecond() / 10);
        return !hooks_.shouldStop();
    }
    if (wasSuspended_) {
        wasSuspended_ = false;
        accumulator_.restart(hooks_.now());
    }
    std::uint32_t due = accumulator_.takeDueFrames(hooks_.now());
    for (std::uint32_t i = 0; i < due && !hooks_.shouldStop(); ++i) {
        bool shown = i + 1 == due;
        if (!shown && hooks_.stepFrameUndrawn) {
            hooks_.stepFrameUndrawn();
        } else {
            hooks_.stepFrame();
        }
        ++framesStepped_;
    }
    if (due > 0) {
        hooks_.present();
    } else {
        hooks_.waitUntil(accumulator_.nextFrameTick());
    }
    return !hooks_.shouldStop();
}

} // namespace engine
