#pragma once

#include "engine/action/action_interval.h"
#include "engine/base/ref_ptr.h"
#include "engine/sprite/animation.h"
#include "engine/sprite/sprite_frame.h"

#include <cstddef>

namespace engine {

// Plays a frame animation on a sprite: frame i of each loop shows from i × delay seconds after that
// loop began, so with 0.05 s per frame at 60 frames per second a frame lasts three frames. Its
// duration is the animation's (frames × delay × loops). Once, it keeps the last frame; repeated
// with RepeatForever it loops; `reverse` plays the frames backwards. A target that is not a sprite
// is left alone (with a log line).
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

    // The frame index (within the frame list) shown at fraction `t` of the action.
    std::size_t frameIndexAt(float t) const;

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
};

} // namespace engine
