#include "engine/action/repeat.h"

#include "engine/base/log.h"

#include <algorithm>

namespace engine {

// ---- Repeat --------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        log("Repeat::create: the action is null");
        return false;
    }
    inner_.reset(action);
    times_ = times;
    return initWithDuration(std::max(0.0f, action->getDuration()) * static_cast<float>(times));
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    if (back == nullptr) {
        log("Repeat::reverse: the repeated action has no reverse");
        return nullptr;
    }
    return create(back, times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    roundsDone_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) {
        innerRunning_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double round = std::max(0.0f, inner_->getDuration());
    const double now = static_cast<double>(t) * duration_;
    const unsigned run = runCount();
    while (roundsDone_ < times_ && target_ != nullptr) {
        if (!innerRunning_) {
            innerRunning_ = true;
            inner_->startWithTarget(target_);
        }
        const double begin = roundsDone_ * round;
        if (now >= begin + round - kActionTimeEpsilon) {
            inner_->update(1.0f);
            if (run != runCount()) {
                return;
            }
            innerRunning_ = false;
            inner_->stop();
            ++roundsDone_;
            continue;
        }
        inner_->update(static_cast<float>(std::max(0.0, (now - begin) / round)));
        return;
    }
}

// ---- RepeatForever -------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (action == nullptr) {
        log("RepeatForever::create: the action is null");
        return false;
    }
    inner_.reset(action);
    markEndless();
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = inner_->reverse();
    if (back == nullptr) {
        log("RepeatForever::reverse: the repeated action has no reverse");
        return nullptr;
    }
    return create(back);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (getTarget() != nullptr) {
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::startNextRound() {
    inner_->stop();
    inner_->startWithTarget(target_);
}

void RepeatForever::step(float dt) {
    ActionInterval& round = *inner_;
    round.advanceClock(dt);
    // Most frames fall inside a round: they only show it. Nothing the update does can end the
    // round early (restarting the round rewinds its clock), so there is nothing to check after it.
    if (!round.isDone()) {
        round.update(round.progress());
        return;
    }
    finishRound();
}

bool RepeatForever::steadySpan(SteadySpan& span) const {
    return getTarget() != nullptr && inner_->steadySpan(span);
}

// The frame on which a round ends: it shows its end, and the next round starts on the same frame.
void RepeatForever::finishRound() {
    const unsigned run = runCount();
    inner_->update(inner_->progress());
    while (run == runCount() && inner_->isDone()) {
        // Overshoots within the time tolerance are rounding, not time: dropping them keeps a
        // whole-frame cycle from drifting by a frame after thousands of rounds.
        double carry = inner_->elapsed_ - inner_->getDuration();
        if (carry < kActionTimeEpsilon) {
            carry = 0;
        }
        startNextRound();
        if (inner_->getDuration() <= kActionTimeEpsilon) {
            // A round of no length is one round a frame; the next frame's step plays it.
            return;
        }
        // The next round's frame 0 is this frame (what happens at its start happens now), then
        // whatever time the last round ran over.
        inner_->step(0);
        if (run != runCount() || carry == 0) {
            return;
        }
        inner_->step(static_cast<float>(carry));
    }
}

} // namespace engine
