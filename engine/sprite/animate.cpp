/*
 * Plays an Animation's frames on a Sprite. Starting remembers the frame shown before, each update
 * turns normalized time into a frame index and swaps the sprite's frame only when it differs, and
 * stopping puts the old frame back if the animation asks for it. With any other kind of target,
 * update does nothing.
 */
#include "engine/sprite/animate.h"

#include "engine/base/log.h"
#include "engine/sprite/sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

Animate* Animate::create(Animation* animation) {
    auto* action = new Animate();
    if (!action->init(animation)) {
        // Not yet autoreleased here, so the reference from new is dropped by hand.
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool Animate::init(Animation* animation) {
    if (animation == nullptr) {
        log("Animate: animation is null");
        return false;
    }
    animation_.reset(animation);
    return initWithDuration(animation->getDuration());
}

Animate* Animate::clone() const {
    return create(animation_.get());
}

Animate* Animate::reverse() const {
    return create(animation_->reversed());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite == nullptr) {
        log("Animate: the target is not a sprite; nothing will show");
        originalFrame_.reset();
        return;
    }
    originalFrame_.reset(sprite->getSpriteFrame());
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite != nullptr && animation_->getRestoreOriginalFrame() && originalFrame_) {
        sprite->setSpriteFrame(originalFrame_.get());
    }
    originalFrame_.reset();
    ActionInterval::stop();
}

std::size_t Animate::frameIndexAt(float t) const {
    std::size_t frames = animation_->frameCount();
    if (frames == 0) {
        return 0;
    }
    // Units count frames over all loops, with 0 loops taken as 1: 4 frames and 2 loops give 8
    // units, so t = 0.625 is unit 5, index 5 % 4 = 1.
    std::size_t units = frames * std::max(animation_->getLoops(), 1u);
    float delay = animation_->getDelayPerUnit();
    // The delay is a divisor below, so a zero delay goes straight to the last frame.
    if (t >= 1.0f || delay <= 0) {
        return frames - 1;
    }
    // Frame times are sums of the frame interval and come out a hair early or late; the action
    // clock's tolerance, in units of frames, keeps each change on the frame it belongs to.
    double epsilonUnits = kActionTimeEpsilon / static_cast<double>(delay);
    double unit =
        std::floor(static_cast<double>(std::max(t, 0.0f)) * static_cast<double>(units) + epsilonUnits);
    // The tolerance can lift a t just under 1 to the full unit count, which would wrap to frame 0;
    // the cap holds the last frame.
    std::size_t index = std::min(static_cast<std::size_t>(unit), units - 1);
    return index % frames;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite == nullptr || animation_->frameCount() == 0) {
        return;
    }
    SpriteFrame* frame = animation_->getFrames()[frameIndexAt(t)].get();
    if (!sprite->isFrameDisplayed(frame)) {
        sprite->setSpriteFrame(frame);
    }
}

} // namespace engine
