#pragma once

#include "game/core/platform_bridge.h"

namespace game {

// The platform bridge on Android (or any JVM): the static methods of org.jadedash.PlatformBridge,
// looked up by name and signature at every call. A missing class or method answers "no such
// method", and no Java exception is ever left behind.
class JniBridge : public PlatformBridgeBackend {
public:
    static constexpr const char* kClassName = "org/jadedash/PlatformBridge";

    bool callVoid(std::string_view name) override;
    std::optional<bool> callBoolean(std::string_view name) override;
};

} // namespace game
