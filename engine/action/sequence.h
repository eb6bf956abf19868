#pragma once

#include "engine/action/action_interval.h"
#include "engine/base/ref_ptr.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <vector>

namespace engine {

// Runs actions one after another: `Sequence::create({move, delay, callBack})` or
// `Sequence::create(move, delay, callBack)`. Its duration is the sum of theirs. An instant action
// happens on the frame the sequence's clock reaches it; an action that ends on a frame hands over
// to the next on that same frame. A child may stop the sequence or remove its node: the sequence
// then does nothing more.
class Sequence final : public ActionInterval {
public:
    // Null entries are left out with a log line.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest> static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Inside a part, a frame only shows that part.
    bool steadySpan(SteadySpan& span) const override;
    Sequence* clone() const override;
    // Each action reversed, in the opposite order; null when one of them has no reverse.
    Sequence* reverse() const override;

    std::size_t actionCount() const { return parts_.size(); }

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        double begin = 0;
        double end = 0;
        // 1 / (end − begin), or 0 for an instant part.
        double inverseLength = 0;
    };

    // Frames that cross into another part, or fall before the next one begins.
    void updateAcrossParts(double now);
    void startPart(const Part& part);
    void endRunningPart();
    double runningPartProgress(double now) const {
        return std::max(0.0, (now - runningBegin_) * runningInverse_);
    }

    // The part now running, copied out of parts_ when it starts: a frame inside it, which is most
    // frames, reads nothing but this object. runningEnd_ is where the part ends, less the time
    // tolerance, and minus infinity while no part runs, so that one comparison tells a frame inside
    // the running part from every other.
    FiniteTimeAction* runningPart_ = nullptr;
    double runningEnd_ = -std::numeric_limits<double>::infinity();
    double runningBegin_ = 0;
    double runningInverse_ = 0;

    std::vector<Part> parts_;
    // The part running or next to run.
    std::size_t current_ = 0;
};

} // namespace engine
