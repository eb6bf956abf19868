#pragma once

#include "engine/base/ref.h"

#include <cstddef>

namespace engine {

class ActionInterval;
class Node;

// Actions name themselves with tags too; an action without one has this tag.
inline constexpr int kActionNoTag = -1;

// Something that changes a node over time: a move, a fade, a call at the end of a sequence.
//
// An action is started on a target (`startWithTarget`), stepped once a frame by the ActionManager
// (`step`), and stopped when it is done or cancelled (`stop`). `update(t)` sets the target to the
// state at fraction t of the action (0 … 1; eased actions may pass values slightly outside). An
// action object runs on one target at a time; `clone` makes a fresh copy to run elsewhere.
class Action : public Ref {
public:
    // A fresh copy, not started, handed to the autorelease pool.
    virtual Action* clone() const = 0;
    // The action that undoes this one, autoreleased; null (with a log line) for actions that have
    // no reverse.
    virtual Action* reverse() const;

    virtual void startWithTarget(Node* target);
    // Forgets the target. Called once the action is done or cancelled; safe to call twice.
    virtual void stop();
    // One frame of `dt` seconds.
    virtual void step(float dt) = 0;
    virtual void update(float t);
    virtual bool isDone() const;

    // The frames to come on which a step of this action does nothing but advance one clock and
    // show one action at the new time. The ActionManager runs such frames from its own arrays,
    // without walking down through the composites, until the clock reaches `clock`'s end or, when
    // the step goes through a part of a sequence, the part's end.
    struct SteadySpan {
        // Whose clock the frames advance (its elapsed time is the ActionManager's meanwhile).
        ActionInterval* clock = nullptr;
        // The action each frame shows.
        Action* leaf = nullptr;
        // Set when `leaf` is the running part of the sequence `clock`: the part's start, end (less
        // the time tolerance) and 1 / length, in the sequence's seconds.
        bool throughPart = false;
        double partBegin = 0;
        double partEnd = 0;
        double partInverse = 0;
    };
    // Fills `span` and says true when the next frames are steady; false (the default) when every
    // frame must take the whole step.
    virtual bool steadySpan(SteadySpan& span) const;

    // The node the action runs on, or null when it is not running.
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    ~Action() override;

    // Composite actions call into their children, and a child (a call-back, a remove-self) may stop
    // the composite itself. The run counter changes whenever the action starts or stops, so a
    // composite compares it before and after a child's call and returns at once when it changed.
    unsigned runCount() const { return runCount_; }
    // For actions that are never done (RepeatForever): the ActionManager then does not ask isDone
    // after each of their steps, a call saved for every looping action on every frame.
    void markEndless() { endless_ = true; }

private:
    friend class ActionManager;

    // Ordered so that these pack into the bytes after the reference count, with target_ after
    // them: every running action is read on every frame, and the smaller it is, the fewer cache
    // lines a frame pulls in.
    int tag_ = kActionNoTag;
    unsigned runCount_ = 0;
    bool endless_ = false;
    // The action's place in the ActionManager's running list, or -1 when it is not running there.
    std::ptrdiff_t managerSlot_ = -1;

protected:
    Node* target_ = nullptr;
};

// An action with a length in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

    float duration_ = 0;
};

} // namespace engine
