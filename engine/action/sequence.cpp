#include "engine/action/sequence.h"

#include "engine/base/log.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double clock = 0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            log("Sequence::create: a null action was left out");
            continue;
        }
        double begin = clock;
        clock += std::max(0.0f, action->getDuration());
        parts_.push_back(Part{RefPtr<FiniteTimeAction>(action), begin, clock,
                              clock > begin ? 1.0 / (clock - begin) : 0.0});
    }
    return initWithDuration(static_cast<float>(clock));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const Part& part : parts_) {
        copies.push_back(part.action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        FiniteTimeAction* back = it->action->reverse();
        if (back == nullptr) {
            log("Sequence::reverse: an action of the sequence has no reverse");
            return nullptr;
        }
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < parts_.size()) {
        currentStarted_ = false;
        parts_[current_].action->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    // Most frames fall inside the part that is running.
    if (currentStarted_ && current_ < parts_.size()) {
        const Part& part = parts_[current_];
        if (now < part.end - kActionTimeEpsilon) {
            part.action->update(static_cast<float>(std::max(0.0, (now - part.begin) * part.inverseLength)));
            return;
        }
    }
    const unsigned run = runCount();
    while (current_ < parts_.size() && target_ != nullptr) {
        FiniteTimeAction* action = parts_[current_].action.get();
        const double begin = parts_[current_].begin;
        const double end = parts_[current_].end;
        if (!currentStarted_) {
            if (now < begin - kActionTimeEpsilon) {
                return;
            }
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        if (now >= end - kActionTimeEpsilon) {
            // This part is over on this frame: it shows its end, and the next one starts now.
            action->update(1.0f);
            if (run != runCount()) {
                return;
            }
            currentStarted_ = false;
            action->stop();
            ++current_;
            continue;
        }
        action->update(static_cast<float>(std::max(0.0, (now - begin) * parts_[current_].inverseLength)));
        return;
    }
}

} // namespace engine
