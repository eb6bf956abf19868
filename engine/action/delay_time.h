#pragma once

#include "engine/action/action_interval.h"

namespace engine {

// Waits: changes nothing for its duration (the pause between the steps of a sequence).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    bool init(float seconds) { return initWithDuration(seconds); }
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

} // namespace engine
