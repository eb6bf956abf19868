#pragma once

#include "engine/action/action_interval.h"
#include "engine/base/geometry.h"

namespace engine {

// Moves the target by `delta` in `jumps` parabolic hops of `height` points each (a negative
// height dips instead). Stacks with other moves as MoveBy does; left alone it ends exactly at
// start + delta.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float seconds, const Vec2& delta, float height, int jumps);
    bool init(float seconds, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

private:
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
    Vec2 previous_;
};

} // namespace engine
