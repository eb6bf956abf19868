#include "engine/action/call_func.h"

#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    if (!function) {
        log("CallFunc::create: the function is empty");
        return false;
    }
    function_ = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}
CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float /*t*/) {
    // The function may stop this action (and so release the last hold on it); keep it alive, and
    // call a copy so the function object is not destroyed while it runs.
    RefPtr<CallFunc> keepAlive(this);
    std::function<void()> function = function_;
    function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    if (!function) {
        log("CallFuncN::create: the function is empty");
        return false;
    }
    function_ = std::move(function);
    return true;
}

CallFuncN* CallFuncN::clone() const {
    return create(function_);
}
CallFuncN* CallFuncN::reverse() const {
    return clone();
}

void CallFuncN::update(float /*t*/) {
    RefPtr<CallFuncN> keepAlive(this);
    RefPtr<Node> node(target_);
    std::function<void(Node*)> function = function_;
    function(node.get());
}

} // namespace engine
