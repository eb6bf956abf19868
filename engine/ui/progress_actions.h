#pragma once

#include "engine/action/action_interval.h"

namespace engine {

// Moves a ProgressTimer's percentage from one value to another over a duration, evenly. Run on any
// other kind of node it does nothing (and says so once in the log).
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    // From `to` back to `from` over the same time.
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    float getFrom() const { return from_; }
    float getTo() const { return to_; }

protected:
    ProgressFromTo() = default;
    template <class T, class... Args> friend T* createAutoreleased(Args&&... args);

    float from_ = 0;
    float to_ = 0;
};

// As ProgressFromTo, starting from whatever percentage the timer shows when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float toPercentage);
    bool init(float duration, float toPercentage);

    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;

protected:
    ProgressTo() = default;
    template <class T, class... Args> friend T* createAutoreleased(Args&&... args);
};

} // namespace engine
