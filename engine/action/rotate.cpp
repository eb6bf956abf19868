/*
 * Turns a node over time, either to a fixed angle or by a given amount. Both actions read the
 * node's rotation when they start and work out each frame from that value and the progress t, so
 * rounding does not pile up from frame to frame. A start must therefore come before the updates.
 */
#include "engine/action/rotate.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

#include <cmath>

namespace engine {

RotateTo* RotateTo::create(float seconds, float degrees) {
    return createAutoreleased<RotateTo>(seconds, degrees);
}

bool RotateTo::init(float seconds, float degrees) {
    destination_ = degrees;
    return initWithDuration(seconds);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, destination_);
}

RotateTo* RotateTo::reverse() const {
    log("RotateTo::reverse: turning to an angle has no reverse");
    return nullptr;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The shortest turn: within −180 … 180 degrees (exactly 180 either way keeps its sign).
    turn_ = std::fmod(destination_ - start_, 360.0f);
    // fmod leaves less than a full turn either way, so one correction is enough: from 350 to 10
    // gives −340, which becomes 20. The frames then climb towards 370, and the last one sets 10.
    if (turn_ > 180.0f) {
        turn_ -= 360.0f;
    } else if (turn_ < -180.0f) {
        turn_ += 360.0f;
    }
}

void RotateTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // Game code compares rotations for equality (a folded button is at exactly 0).
    target_->setRotation(t == 1.0f ? destination_ : start_ + turn_ * t);
}

RotateBy* RotateBy::create(float seconds, float degrees) {
    return createAutoreleased<RotateBy>(seconds, degrees);
}

bool RotateBy::init(float seconds, float degrees) {
    angle_ = degrees;
    return initWithDuration(seconds);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, angle_);
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -angle_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_ != nullptr) {
        target_->setRotation(start_ + angle_ * t);
    }
}

} // namespace engine
