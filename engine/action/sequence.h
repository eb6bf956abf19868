#pragma once

#include "engine/action/action_interval.h"
#include "engine/base/ref_ptr.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after another: `Sequence::create({move, delay, callBack})` or
// `Sequence::create(move, delay, callBack)`. Its duration is the sum of theirs. An instant action
// happens on the frame the sequence's clock reaches it; an action that ends on a frame hands over
// to the next on that same frame. A child may stop the sequence or remove its node: the sequence
// then does nothing more.
class Sequence : public ActionInterval {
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

    std::vector<Part> parts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

} // namespace engine
