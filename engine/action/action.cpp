/*
 * Gives actions their fallback behaviour: the base holds its target from start to stop, reports
 * itself done at once and has no reverse unless a subclass supplies one.
 */
#include "engine/action/action.h"

#include "engine/base/log.h"

namespace engine {

Action::~Action() = default;

Action* Action::reverse() const {
    log("Action::reverse: this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++runCount_;
}

void Action::stop() {
    // A repeated stop leaves the run counter unchanged, because the target is already null.
    if (target_ != nullptr) {
        target_ = nullptr;
        ++runCount_;
    }
}

void Action::update(float /*t*/) {}

bool Action::isDone() const {
    return true;
}

bool Action::steadySpan(SteadySpan& /*span*/) const {
    return false;
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    log("FiniteTimeAction::reverse: this action has no reverse");
    return nullptr;
}

} // namespace engine
