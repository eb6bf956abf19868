/*
 * Collects sprite frames with a delay and loop count, which getDuration turns into a playing time.
 * The static makers hand back autoreleased objects, while frames_ holds a counted reference to
 * each frame. Null frames never enter through the adders, so the list can be shorter than what the
 * caller offered.
 */
#include "engine/sprite/animation.h"

#include "engine/base/log.h"
#include "engine/sprite/texture2d.h"

#include <algorithm>

namespace engine {

Animation* Animation::create() {
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    bool missing = false;
    for (SpriteFrame* frame : frames) {
        if (frame == nullptr) {
            missing = true;
            continue;
        }
        animation->frames_.emplace_back(frame);
    }
    if (missing) {
        // The new animation held no frames before the loop, so the difference is the number of
        // nulls: 8 pointers with 2 null leave 6 and log "2 of 8".
        logf("Animation: %zu of %zu frames are missing and left out",
             frames.size() - animation->frames_.size(), frames.size());
    }
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        log("Animation::addSpriteFrame: frame is null");
        return;
    }
    frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& imageName) {
    SpriteFrame* frame = SpriteFrame::create(imageName);
    if (frame == nullptr) {
        return false;
    }
    frames_.emplace_back(frame);
    return true;
}

bool Animation::addSpriteFrameWithFile(const std::string& imageName, const Rect& rect) {
    SpriteFrame* frame = SpriteFrame::create(imageName, rect);
    if (frame == nullptr) {
        return false;
    }
    frames_.emplace_back(frame);
    return true;
}

bool Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect) {
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect);
    if (frame == nullptr) {
        return false;
    }
    frames_.emplace_back(frame);
    return true;
}

float Animation::getDuration() const {
    // Eight frames at 0.05 s played twice give 0.8 s; no frames, no delay or zero loops gives 0.
    return static_cast<float>(frames_.size()) * delayPerUnit_ * static_cast<float>(loops_);
}

Animation* Animation::reversed() const {
    Animation* copy = create();
    // Copies references in back-to-front order, so both animations share the same frame objects.
    copy->frames_.assign(frames_.rbegin(), frames_.rend());
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

} // namespace engine
