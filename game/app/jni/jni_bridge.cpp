#include "game/app/jni/jni_bridge.h"

#include "engine/platform/jni/static_method_call.h"

#include <string>

namespace game {

bool JniBridge::callVoid(std::string_view name) {
    const std::string method(name);
    const engine::jni::CallOutcome outcome = engine::jni::callStaticVoid(kClassName, method.c_str());
    // A method that threw was there and ran: it is not a missing method.
    return outcome == engine::jni::CallOutcome::Returned || outcome == engine::jni::CallOutcome::Threw;
}

std::optional<bool> JniBridge::callBoolean(std::string_view name) {
    const std::string method(name);
    return engine::jni::callStaticBoolean(kClassName, method.c_str());
}

} // namespace game
