#pragma once

#include "engine/action/action_interval.h"

#include <cstdint>

namespace engine {

// Changes the target's opacity (0 … 255) to a value over the duration, rounding to the nearest
// step each frame; it ends exactly on the value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    bool init(float seconds, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;
    // Fading to a value has no reverse.
    FadeTo* reverse() const override;

protected:
    std::uint8_t destination_ = 255;
    std::uint8_t start_ = 255;
};

// Fades the target in to full opacity, from whatever opacity it has.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    bool init(float seconds) { return FadeTo::init(seconds, 255); }
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// Fades the target out to opacity 0, from whatever opacity it has.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    bool init(float seconds) { return FadeTo::init(seconds, 0); }
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

} // namespace engine
