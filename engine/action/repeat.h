#pragma once

#include "engine/action/action_interval.h"
#include "engine/base/ref_ptr.h"

namespace engine {

// Runs an action `times` times in a row; each round starts the action afresh from wherever the
// previous round left the target (so a repeated move-by keeps going).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned roundsDone_ = 0;
    bool innerRunning_ = false;
};

// Runs an action over and over until it is stopped; it is never done. The time a round overshoots
// its end by is carried into the next round, and a round that ends on a frame starts the next on
// that same frame, so a cycle of whole frames keeps its length for ever.
class RepeatForever final : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    // Inside a round, a frame is the round's own step.
    bool steadySpan(SteadySpan& span) const override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    void finishRound();
    void startNextRound();

    RefPtr<ActionInterval> inner_;
};

} // namespace engine
