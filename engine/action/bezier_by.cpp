#include "engine/action/bezier_by.h"

#include "engine/scene/node.h"

namespace engine {
namespace {

// One coordinate of the cubic from 0 through controls a and b to end d.
float cubicAt(float a, float b, float d, float t) {
    float u = 1.0f - t;
    return 3.0f * u * u * t * a + 3.0f * u * t * t * b + t * t * t * d;
}

} // namespace

BezierBy* BezierBy::create(float seconds, const BezierConfig& config) {
    return createAutoreleased<BezierBy>(seconds, config);
}

bool BezierBy::init(float seconds, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(seconds);
}

BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}

BezierBy* BezierBy::reverse() const {
    // Seen from the end point, the controls swap places and everything is measured back to 0.
    BezierConfig back{config_.controlPoint2 - config_.endPosition,
                      config_.controlPoint1 - config_.endPosition, -config_.endPosition};
    return create(duration_, back);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    Vec2 current = target_->getPosition();
    if (current != previous_) {
        start_ += current - previous_;
    }
    Vec2 offset =
        t == 1.0f ? config_.endPosition
                  : Vec2(cubicAt(config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t),
                         cubicAt(config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t));
    previous_ = start_ + offset;
    target_->setPosition(previous_);
}

} // namespace engine
