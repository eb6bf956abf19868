#pragma once

#include "engine/action/action_interval.h"

namespace engine {

// Turns the target to an angle in degrees (clockwise), the short way round; it ends exactly on the
// angle asked for.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    bool init(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;
    // Turning to an angle has no reverse.
    RotateTo* reverse() const override;

private:
    float destination_ = 0;
    float start_ = 0;
    float turn_ = 0;
};

// Turns the target by an angle in degrees (clockwise for positive angles).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    bool init(float seconds, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    float angle_ = 0;
    float start_ = 0;
};

} // namespace engine
