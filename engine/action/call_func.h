#pragma once

#include "engine/action/action_instant.h"

#include <functional>

namespace engine {

// Calls a function: the usual last step of a sequence ("…, then call back").
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    void update(float t) override;
    CallFunc* clone() const override;
    // Calling back is its own reverse.
    CallFunc* reverse() const override;

private:
    std::function<void()> function_;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);
    void update(float t) override;
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> function_;
};

} // namespace engine
