/*
 * Prepares an interval's clock at each start and tells the ActionManager when it may advance that
 * clock itself.
 */
#include "engine/action/action_interval.h"

#include "engine/base/log.h"

namespace engine {

bool ActionInterval::initWithDuration(float seconds) {
    if (seconds < 0) {
        logf("ActionInterval: negative duration %g taken as 0", static_cast<double>(seconds));
        seconds = 0;
    }
    duration_ = seconds;
    return true;
}

ActionInterval* ActionInterval::reverse() const {
    log("ActionInterval::reverse: this action has no reverse");
    return nullptr;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
    // For 0.5 s this is 0.4999, so a sum falling slightly short still ends; for 0 s it is
    // negative, so the first step finishes.
    doneAt_ = static_cast<double>(duration_) - kActionTimeEpsilon;
    inverseDuration_ = duration_ > 0 ? 1.0 / duration_ : 0.0;
}

bool ActionInterval::steadySpan(SteadySpan& span) const {
    // The first step must show time 0 without adding dt, whereas a steady frame always adds it.
    if (firstTick_) {
        return false;
    }
    // A step is the clock's advance and an update at the new time; nothing else changes.
    span.clock = const_cast<ActionInterval*>(this);
    span.leaf = span.clock;
    span.throughPart = false;
    return true;
}

} // namespace engine
