#include "engine/action/action_interval.h"

#include "engine/base/log.h"

#include <algorithm>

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
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    update(progress());
}

bool ActionInterval::isDone() const { return !firstTick_ && elapsed_ >= duration_ - kActionTimeEpsilon; }

float ActionInterval::progress() const {
    if (elapsed_ >= duration_ - kActionTimeEpsilon) {
        return 1.0f;
    }
    return static_cast<float>(std::max(0.0, elapsed_ / duration_));
}

} // namespace engine
