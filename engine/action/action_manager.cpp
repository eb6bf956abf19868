#include "engine/action/action_manager.h"

#include "engine/action/action.h"
#include "engine/action/action_interval.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace engine {

ActionManager& ActionManager::shared() {
    static ActionManager manager;
    return manager;
}

// At process exit the other engine singletons may be gone already, so nothing is released here;
// a program that wants a clean exit calls Director::reset (or ends its scenes) first.
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        log("ActionManager::addAction: the action or its target is null");
        return;
    }
    if (action->managerSlot_ >= 0) {
        log("ActionManager::addAction: the action is already running; run a clone of it instead");
        return;
    }
    action->retain();
    target->retain();
    action->managerSlot_ = static_cast<std::ptrdiff_t>(running_.size());
    running_.push_back(Entry{action, target, nullptr});
    Timing timing;
    timing.skip = static_cast<std::uint8_t>(paused ? kPaused : 0);
    timing_.push_back(timing);
    byTarget_[target].push_back(action);
    action->startWithTarget(target);
}

void ActionManager::stopEntry(std::ptrdiff_t slot) {
    const Entry& entry = running_[static_cast<std::size_t>(slot)];
    Timing& timing = timing_[static_cast<std::size_t>(slot)];
    Action* action = entry.action;
    Node* target = entry.target;
    endSpan(static_cast<std::size_t>(slot));
    timing.skip |= kRemoved;
    ++removedCount_;
    action->managerSlot_ = -1;
    auto found = byTarget_.find(target);
    if (found != byTarget_.end()) {
        auto& list = found->second;
        list.erase(std::find(list.begin(), list.end(), action));
        if (list.empty()) {
            byTarget_.erase(found);
        }
    }
    action->stop();
    // The action and its target are given back at the end of the frame, never here: the action
    // may be the one now stepping (a call-back that stops its own sequence), and the node may be
    // the one whose method called us (a node only the manager still held, stopping its actions).
    action->autorelease();
    target->autorelease();
    // Dropping entries moves the list, which the frame's walk must not see; outside a walk it is
    // done once enough have gathered, so that stopping many actions costs no more than each one.
    if (walking_ == 0 && removedCount_ * 2 > running_.size()) {
        dropRemoved();
    }
}

void ActionManager::dropRemoved() {
    if (removedCount_ == 0) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (!timing_[i].removed()) {
            running_[i].action->managerSlot_ = static_cast<std::ptrdiff_t>(kept);
            running_[kept] = running_[i];
            timing_[kept] = timing_[i];
            ++kept;
        }
    }
    running_.resize(kept);
    timing_.resize(kept);
    removedCount_ = 0;
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr || action->managerSlot_ < 0) {
        log("ActionManager::removeAction: the action is not running");
        return;
    }
    stopEntry(action->managerSlot_);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto found = byTarget_.find(target);
    if (found != byTarget_.end()) {
        for (Action* action : found->second) {
            if (action->getTag() == tag) {
                stopEntry(action->managerSlot_);
                return;
            }
        }
    }
    logf("ActionManager::removeActionByTag: no running action with tag %d", tag);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) {
        return;
    }
    // Stopping may run code that starts new actions on the target; stop only those running now.
    // Each is looked up by its own slot, which stays right even if the list is tidied meanwhile.
    std::vector<Action*> actions = found->second;
    for (Action* action : actions) {
        if (action->managerSlot_ >= 0 &&
            running_[static_cast<std::size_t>(action->managerSlot_)].target == target) {
            stopEntry(action->managerSlot_);
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto found = byTarget_.find(target);
    if (found != byTarget_.end()) {
        for (Action* action : found->second) {
            if (action->getTag() == tag) {
                return action;
            }
        }
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? 0 : found->second.size();
}

void ActionManager::pauseTarget(Node* target) {
    auto found = byTarget_.find(target);
    if (found != byTarget_.end()) {
        for (Action* action : found->second) {
            timing_[static_cast<std::size_t>(action->managerSlot_)].setPaused(true);
        }
    }
}

void ActionManager::resumeTarget(Node* target) {
    auto found = byTarget_.find(target);
    if (found != byTarget_.end()) {
        for (Action* action : found->second) {
            timing_[static_cast<std::size_t>(action->managerSlot_)].setPaused(false);
        }
    }
}

void ActionManager::endSpan(std::size_t slot) {
    Timing& timing = timing_[slot];
    if (timing.leaf != nullptr) {
        running_[slot].clock->elapsed_ = timing.elapsed;
        timing.leaf = nullptr;
    }
}

void ActionManager::beginSpan(std::size_t slot) {
    Action::SteadySpan span;
    if (!running_[slot].action->steadySpan(span)) {
        return;
    }
    const ActionInterval& clock = *span.clock;
    Timing& timing = timing_[slot];
    running_[slot].clock = span.clock;
    timing.leaf = span.leaf;
    timing.elapsed = clock.elapsed_;
    timing.clockDoneAt = clock.doneAt_;
    timing.clockInverse = clock.inverseDuration_;
    timing.clockDuration = clock.getDuration();
    timing.throughPart = span.throughPart;
    timing.partBegin = span.partBegin;
    timing.partEnd = span.partEnd;
    timing.partInverse = span.partInverse;
}

// The same arithmetic as the composites' own steps (ActionInterval::progress, Sequence::update), in
// the same order and precision, so that a steady frame shows exactly what the whole step would.
// A clock never runs backwards, so the progress of a positive time is its product with the inverse
// duration and that of a zero time is zero, as the composites' own test for a zero time gives.
inline bool ActionManager::stepSteady(Timing& timing, float dt) {
    const double elapsed = timing.elapsed + dt;
    auto t = static_cast<float>(elapsed * timing.clockInverse);
    if (timing.throughPart) {
        const double now = static_cast<double>(t) * timing.clockDuration;
        if (!(now < timing.partEnd)) {
            return false;
        }
        t = static_cast<float>(std::max(0.0, (now - timing.partBegin) * timing.partInverse));
    }
    if (!(elapsed < timing.clockDoneAt)) {
        return false;
    }
    timing.elapsed = elapsed;
    // The update may start actions and so move the arrays: nothing of `timing` is read after it.
    timing.leaf->update(t);
    return true;
}

// A frame outside a steady span (or the one that leaves it): the action's whole step, then the span
// its next frames are in. Kept out of the frame's walk, whose steady frames it would crowd.
[[gnu::noinline]] void ActionManager::stepWhole(std::size_t slot, float dt) {
    endSpan(slot);
    Action* action = running_[slot].action;
    // After this the arrays may have grown and moved.
    action->step(dt);
    if (action->managerSlot_ != static_cast<std::ptrdiff_t>(slot)) {
        // Stopped by its own step (a call-back that stops its sequence, a node removed), or stopped
        // and started again elsewhere.
        return;
    }
    // Done? An endless action is never done: asking would cost a call every frame.
    if (!action->endless_ && action->isDone()) {
        stopEntry(static_cast<std::ptrdiff_t>(slot));
        return;
    }
    beginSpan(slot);
}

void ActionManager::update(float dt) {
    ++walking_;
    // Actions started during the walk wait for the next frame: the frame they start in is not one
    // of their steps. Entries are never dropped during the walk, so index i stays this entry.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timing& timing = timing_[i];
        if (timing.skip != 0) {
            continue;
        }
        if (timing.leaf == nullptr || !stepSteady(timing, dt)) {
            stepWhole(i, dt);
        }
    }
    --walking_;
    if (walking_ == 0) {
        dropRemoved();
    }
}

void ActionManager::removeAllActions() {
    ++walking_;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (!timing_[i].removed()) {
            stopEntry(static_cast<std::ptrdiff_t>(i));
        }
    }
    --walking_;
    if (walking_ == 0) {
        dropRemoved();
    }
}

std::size_t ActionManager::size() const {
    return running_.size() - removedCount_;
}

} // namespace engine
