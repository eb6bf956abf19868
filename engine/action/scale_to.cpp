/*
 * Moves a node's x and y scales in a straight line from the values found at the start to fixed
 * ends. The ends are set at init, while the start values are read again on each startWithTarget,
 * so the same action can run again from another scale.
 */
#include "engine/action/scale_to.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

ScaleTo* ScaleTo::create(float seconds, float scale) {
    return createAutoreleased<ScaleTo>(seconds, scale, scale);
}

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(seconds, scaleX, scaleY);
}

bool ScaleTo::init(float seconds, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(seconds);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

ScaleTo* ScaleTo::reverse() const {
    log("ScaleTo::reverse: scaling to a value has no reverse");
    return nullptr;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // Game code compares scales for equality ("big" is exactly 1.5), so the end is set, not summed.
    if (t == 1.0f) {
        target_->setScale(endX_, endY_);
        return;
    }
    // Each axis moves on its own: from 1 to 3, t = 0.25 gives 1.5.
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

} // namespace engine
