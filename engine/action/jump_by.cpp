#include "engine/action/jump_by.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

#include <cmath>

namespace engine {

JumpBy* JumpBy::create(float seconds, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(seconds, delta, height, jumps);
}

bool JumpBy::init(float seconds, const Vec2& delta, float height, int jumps) {
    if (jumps < 1) {
        logf("JumpBy::create: %d jumps taken as 1", jumps);
        jumps = 1;
    }
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(seconds);
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    return create(duration_, -delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    Vec2 current = target_->getPosition();
    if (current != previous_) {
        start_ += current - previous_;
    }
    // Each hop is the parabola 4·h·f·(1 − f) over its own fraction f; it is 0 at both ends, so the
    // last hop lands exactly on the line from start to start + delta.
    float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    float lift = height_ * 4.0f * hop * (1.0f - hop);
    previous_ = Vec2(start_.x + delta_.x * t, start_.y + delta_.y * t + lift);
    target_->setPosition(previous_);
}

} // namespace engine
