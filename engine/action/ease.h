#pragma once

#include "engine/action/action_interval.h"
#include "engine/base/ref_ptr.h"

namespace engine {

// Runs an action with its clock bent by an easing curve: the inner action is shown at ease(t)
// instead of t. Every curve here starts at 0 and ends exactly at 1.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

// Starts slowly and speeds up: t^rate (rate 5 makes a panel shoot in at the end).
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;

private:
    float rate_ = 2;
};

// Starts fast and slows down: t^(1/rate).
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;

private:
    float rate_ = 2;
};

// Overshoots the end a little and settles back onto it (a star popping in).
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

// Backs off a little before it starts (the reverse of EaseBackOut).
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;

protected:
    float ease(float t) const override;
};

} // namespace engine
