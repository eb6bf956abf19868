#pragma once

#include "engine/action/action_interval.h"
#include "engine/base/geometry.h"

namespace engine {

// The two control points and the end point of a cubic Bézier curve, relative to where it starts.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves the target along a cubic Bézier curve that starts at its position. Stacks with other moves
// as MoveBy does; left alone it ends exactly at start + end point.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float seconds, const BezierConfig& config);
    bool init(float seconds, const BezierConfig& config);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierBy* clone() const override;
    // The same curve travelled backwards, from its end to its start.
    BezierBy* reverse() const override;

private:
    BezierConfig config_;
    Vec2 start_;
    Vec2 previous_;
};

} // namespace engine
