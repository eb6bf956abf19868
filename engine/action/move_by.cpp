/*
 * Sets the position as a start point plus the elapsed share of a delta. Each update first compares
 * the target's position with the one it last set and shifts the start by any difference, so
 * startWithTarget must record both beforehand. MoveTo shares this update and only derives its
 * delta on starting.
 */
#include "engine/action/move_by.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, const Vec2& delta) {
    return createAutoreleased<MoveBy>(seconds, delta);
}

bool MoveBy::init(float seconds, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(seconds);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = initialStart_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // Whatever moved the target since our last step moves our start along with it.
    Vec2 current = target_->getPosition();
    // With start 0 and delta 100, t = 0.5 sets 50; if other code then moves the target to 60,
    // start becomes 10 and t = 0.75 gives 85.
    if (movedSinceLastStep(current)) {
        start_ += current - previous_;
    }
    previous_ =
        landsOnDestination_ && t == 1.0f ? destination_ + (start_ - initialStart_) : start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveTo* MoveTo::create(float seconds, const Vec2& destination) {
    return createAutoreleased<MoveTo>(seconds, destination);
}

bool MoveTo::init(float seconds, const Vec2& destination) {
    destination_ = destination;
    landsOnDestination_ = true;
    return initWithDuration(seconds);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, destination_);
}

MoveTo* MoveTo::reverse() const {
    log("MoveTo::reverse: a move to a place has no reverse");
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Known only now, because it depends on where the target stands.
    delta_ = destination_ - target->getPosition();
}

} // namespace engine
