/*
 * Blends opacity in a straight line from the value read when the action starts to a fixed
 * destination. FadeIn and FadeOut only fix that destination at 255 or 0 and reverse into each
 * other, while FadeTo has no reverse and returns null.
 */
#include "engine/action/fade.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace engine {

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity) {
    return createAutoreleased<FadeTo>(seconds, opacity);
}

bool FadeTo::init(float seconds, std::uint8_t opacity) {
    destination_ = opacity;
    return initWithDuration(seconds);
}

FadeTo* FadeTo::clone() const {
    return create(duration_, destination_);
}

FadeTo* FadeTo::reverse() const {
    log("FadeTo::reverse: fading to a value has no reverse");
    return nullptr;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // Worked in float so falling fades and overshoots stay representable: from 200 to 100, t =
    // 0.25 gives 175.
    float value =
        static_cast<float>(start_) + (static_cast<float>(destination_) - static_cast<float>(start_)) * t;
    // Eased fades may overshoot; opacity cannot.
    value = std::clamp(std::round(value), 0.0f, 255.0f);
    // The cast relies on the clamp above, as converting an out-of-range float to a byte is
    // undefined.
    target_->setOpacity(t == 1.0f ? destination_ : static_cast<std::uint8_t>(value));
}

FadeIn* FadeIn::create(float seconds) {
    return createAutoreleased<FadeIn>(seconds);
}
FadeIn* FadeIn::clone() const {
    return create(duration_);
}
// Ends at 0, not at the opacity the fade-in started from.
FadeTo* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

FadeOut* FadeOut::create(float seconds) {
    return createAutoreleased<FadeOut>(seconds);
}
FadeOut* FadeOut::clone() const {
    return create(duration_);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

} // namespace engine
