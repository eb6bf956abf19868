/*
 * Runs a group of actions on one shared clock. startWithTarget only clears the flags of each part;
 * the first update starts the children, and later ones give each child its own progress until its
 * length is reached, when it is shown at its end and stopped. The started and finished flags make
 * update and stop agree on which children still need stopping.
 */
#include "engine/action/spawn.h"

#include "engine/base/log.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    // Starting from 0 gives an empty group a duration of 0.
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            log("Spawn::create: a null action was left out");
            continue;
        }
        longest = std::max(longest, action->getDuration());
        parts_.push_back(Part{RefPtr<FiniteTimeAction>(action)});
    }
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& part : parts_) {
        copies.push_back(part.action->clone());
    }
    return create(copies);
}

// The order is kept because all parts start together. A short action also starts at once in the
// reversed group; it is not held back to line up with the end of the longest.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const Part& part : parts_) {
        FiniteTimeAction* back = part.action->reverse();
        if (back == nullptr) {
            log("Spawn::reverse: an action of the group has no reverse");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& part : parts_) {
        part.started = false;
        part.finished = false;
    }
}

void Spawn::stop() {
    for (Part& part : parts_) {
        if (part.started && !part.finished) {
            // Marked before the call, so that a stop of the group set off by this child does not
            // stop it a second time.
            part.finished = true;
            part.action->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    const unsigned run = runCount();
    for (std::size_t i = 0; i < parts_.size() && target_ != nullptr; ++i) {
        if (parts_[i].finished) {
            continue;
        }
        FiniteTimeAction* action = parts_[i].action.get();
        if (!parts_[i].started) {
            parts_[i].started = true;
            action->startWithTarget(target_);
        }
        const double length = action->getDuration();
        // With lengths 1 and 4, t = 0.5 puts the clock at 2: the first child is over, and the
        // second gets 2 / 4 = 0.5.
        if (now >= length - kActionTimeEpsilon) {
            action->update(1.0f);
            if (run != runCount()) {
                return;
            }
            parts_[i].finished = true;
            action->stop();
            continue;
        }
        action->update(static_cast<float>(std::max(0.0, now / length)));
        if (run != runCount()) {
            return;
        }
    }
}

} // namespace engine
