/*
 * Drives a ProgressTimer's percentage from an interval action. Starting checks the target, and
 * update then writes a straight-line blend of from_ and to_ for the time fraction it is given.
 * ProgressTo reuses all of this and only replaces from_ at the start with what the timer shows.
 */
#include "engine/ui/progress_actions.h"

#include "engine/base/log.h"
#include "engine/ui/progress_timer.h"

namespace engine {
namespace {

ProgressTimer* timerOrLog(Node* target) {
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (timer == nullptr && target != nullptr) {
        // One flag serves the whole program, so later wrong targets are silent, whichever action
        // meets them. A null target is not logged at all.
        static bool logged = false;
        if (!logged) {
            logged = true;
            log("ProgressFromTo: the target is not a ProgressTimer; the action does nothing");
        }
    }
    return timer;
}

} // namespace

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(getDuration(), from_, to_);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(getDuration(), to_, from_);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Called for the log line only; update makes its own cast.
    timerOrLog(target);
}

void ProgressFromTo::update(float t) {
    if (ProgressTimer* timer = dynamic_cast<ProgressTimer*>(getTarget())) {
        // From 20 to 80 at t = 0.25 this sets 20 + 60 × 0.25 = 35. The timer clamps the result to
        // its own range.
        timer->setPercentage(from_ + (to_ - from_) * t);
    }
}

ProgressTo* ProgressTo::create(float duration, float toPercentage) {
    return createAutoreleased<ProgressTo>(duration, toPercentage);
}

bool ProgressTo::init(float duration, float toPercentage) {
    // The 0 only stands in until startWithTarget reads the real starting value.
    return ProgressFromTo::init(duration, 0, toPercentage);
}

ProgressTo* ProgressTo::clone() const {
    return create(getDuration(), to_);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (ProgressTimer* timer = dynamic_cast<ProgressTimer*>(target)) {
        // Read at each start rather than at creation, so changes made to the timer in between
        // count.
        from_ = timer->getPercentage();
    }
}

} // namespace engine
