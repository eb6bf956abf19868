#pragma once

#include "engine/action/action_interval.h"

namespace engine {

// Scales the target to a uniform scale or to separate x and y scales; it ends exactly on them.
class ScaleTo final : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    bool init(float seconds, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;
    // Scaling to a value has no reverse.
    ScaleTo* reverse() const override;

private:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

} // namespace engine
