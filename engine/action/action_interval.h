#pragma once

#include "engine/action/action.h"

namespace engine {

// How close two times in seconds must be to count as equal. Frame times are sums of a float frame
// interval, so "0.5 s" after 30 frames may come out a few ten-millionths early or late; this keeps
// such a sum on the frame it belongs to. It must stay far below one frame (1/60 s): raising it
// towards a frame would end actions a frame early.
inline constexpr double kActionTimeEpsilon = 1e-4;

// An action that runs over a duration.
//
// Timing: the first step after the action starts is its frame 0 and shows the start (t = 0, and
// instant actions placed at the start of a sequence fire there); every later step advances the
// clock by dt. With dt = 1/60 s an action of 0.5 s therefore reaches t = 1 and is done on its
// frame 30, the 31st step, and a repeated cycle of 0.3 s restarts every 18 frames exactly.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    void startWithTarget(Node* target) override;
    // Final and inline so that composites stepping an interval call them directly: they run for
    // every action on every frame.
    void step(float dt) final {
        advanceClock(dt);
        update(progress());
    }
    bool isDone() const final { return !firstTick_ && elapsed_ >= doneAt_; }

    // Every frame between the first and the end only shows the action at its new time.
    bool steadySpan(SteadySpan& span) const override;

    // Where the clock stands as a fraction of the duration: 0 … 1, exactly 1 once done.
    float progress() const {
        if (elapsed_ >= doneAt_) {
            return 1.0f;
        }
        return elapsed_ > 0 ? static_cast<float>(elapsed_ * inverseDuration_) : 0.0f;
    }

protected:
    ActionInterval() = default;
    bool initWithDuration(float seconds);

private:
    friend class RepeatForever;
    // While the action runs steady frames, its clock lives in the manager's arrays.
    friend class ActionManager;

    // The clock half of a step, without showing the new time. RepeatForever runs the two halves
    // apart, so that it knows before the update whether this frame ends the round.
    void advanceClock(float dt) {
        if (firstTick_) {
            firstTick_ = false;
            elapsed_ = 0;
        } else {
            elapsed_ += dt;
        }
    }

    double elapsed_ = 0;
    // Taken from the duration when the action starts: from then on a step multiplies instead of
    // dividing, and compares against a ready-made end.
    double inverseDuration_ = 0;
    double doneAt_ = 0;
    bool firstTick_ = true;
};

} // namespace engine
