#pragma once

#include "engine/action/action_interval.h"
#include "engine/base/ref_ptr.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions at the same time, all starting together; it lasts as long as the longest of them,
// and each one that ends sooner stays at its end.
class Spawn : public ActionInterval {
public:
    // Null entries are left out with a log line.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Rest> static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    // Each action reversed; null when one of them has no reverse.
    Spawn* reverse() const override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool started = false;
        bool finished = false;
    };

    std::vector<Part> parts_;
};

} // namespace engine
