#include "engine/action/move_by.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

MoveBy* MoveBy::create(float seconds, const Vec2& delta) { return createAutoreleased<MoveBy>(seconds, delta); }

bool MoveBy::init(float seconds, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(seconds);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = initialStart_ = previous_ = target->getPosition();
}

Vec2 MoveBy::positionAt(float t) const { return start_ + delta_ * t; }

void MoveBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // Whatever moved the target since our last step moves our start along with it.
    Vec2 current = target_->getPosition();
    if (current != previous_) {
        start_ += current - previous_;
    }
    previous_ = positionAt(t);
    target_->setPosition(previous_);
}

MoveTo* MoveTo::create(float seconds, const Vec2& destination) {
    return createAutoreleased<MoveTo>(seconds, destination);
}

bool MoveTo::init(float seconds, const Vec2& destination) {
    destination_ = destination;
    return initWithDuration(seconds);
}

MoveTo* MoveTo::clone() const { return create(duration_, destination_); }

MoveTo* MoveTo::reverse() const {
    log("MoveTo::reverse: a move to a place has no reverse");
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = destination_ - target->getPosition();
}

Vec2 MoveTo::positionAt(float t) const {
    // start + (destination − start) need not round to the destination; at the end, land on it
    // exactly (plus whatever drift others added).
    if (t == 1.0f) {
        return destination_ + (start_ - initialStart_);
    }
    return MoveBy::positionAt(t);
}

} // namespace engine
