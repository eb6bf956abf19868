/*
 * Lays child actions end to end on one time line in seconds and plays them from a single clock.
 * init fixes each child's begin and end; update turns t into seconds and either forwards to the
 * running child or lets updateAcrossParts finish, start and hand over children. startPart and
 * endRunningPart keep the running fields in step with each other, while current_ moves on only
 * after a child has been stopped.
 */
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
        // A negative duration counts as zero, so begins never run backwards. Durations 0.5, 0 and
        // 1.5 give the spans 0–0.5, 0.5–0.5 and 0.5–2, with inverses 2, 0 and about 0.667.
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
        // One child without a reverse fails the whole sequence, since a partial reverse would not
        // lead back to the start.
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
    runningPart_ = nullptr;
    runningEnd_ = -std::numeric_limits<double>::infinity();
}

void Sequence::stop() {
    // Only the running child needs stopping: earlier ones were stopped at their hand-over and
    // later ones have not started.
    if (runningPart_ != nullptr) {
        endRunningPart();
    }
    ActionInterval::stop();
}

void Sequence::startPart(const Part& part) {
    runningPart_ = part.action.get();
    runningEnd_ = part.end - kActionTimeEpsilon;
    runningBegin_ = part.begin;
    runningInverse_ = part.inverseLength;
    runningPart_->startWithTarget(target_);
}

// Forgets the running part before stopping it, so that nothing its stop sets off finds it running.
void Sequence::endRunningPart() {
    FiniteTimeAction* part = runningPart_;
    runningPart_ = nullptr;
    runningEnd_ = -std::numeric_limits<double>::infinity();
    part->stop();
}

void Sequence::update(float t) {
    const double now = static_cast<double>(t) * duration_;
    if (now < runningEnd_) {
        runningPart_->update(static_cast<float>(runningPartProgress(now)));
        return;
    }
    updateAcrossParts(now);
}

bool Sequence::steadySpan(SteadySpan& span) const {
    if (!ActionInterval::steadySpan(span)) {
        return false;
    }
    // The span's part times are in seconds on the sequence's clock, and partEnd already has the
    // tolerance taken off.
    if (runningPart_ != nullptr) {
        span.leaf = runningPart_;
        span.throughPart = true;
        span.partBegin = runningBegin_;
        span.partEnd = runningEnd_;
        span.partInverse = runningInverse_;
    }
    return true;
}

void Sequence::updateAcrossParts(double now) {
    const unsigned run = runCount();
    // One long frame can cross several parts. With durations 0.5, 0 and 1.5 and now at 0.6, the
    // first shows its end, the instant one runs, and the third is shown at 0.1 / 1.5, about 0.067.
    while (current_ < parts_.size() && target_ != nullptr) {
        const Part& part = parts_[current_];
        if (runningPart_ == nullptr) {
            if (now < part.begin - kActionTimeEpsilon) {
                return;
            }
            startPart(part);
        }
        if (now >= part.end - kActionTimeEpsilon) {
            // This part is over on this frame: it shows its end, and the next one starts now.
            part.action->update(1.0f);
            // The child's update may have stopped or restarted this sequence; going on would then
            // end a part and advance current_ in a run this loop does not belong to.
            if (run != runCount()) {
                return;
            }
            endRunningPart();
            ++current_;
            continue;
        }
        part.action->update(static_cast<float>(runningPartProgress(now)));
        return;
    }
}

} // namespace engine
