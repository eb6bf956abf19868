#pragma once

#include "game/core/platform_bridge.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

// A bridge made of local operations, one per method name: the desktop's stand-ins for the Java side,
// and the tests' double. A name with no operation is a missing method. Every call that found its
// method is remembered, in order.
class LocalBridge : public PlatformBridgeBackend {
public:
    void setVoid(std::string name, std::function<void()> operation);
    void setBoolean(std::string name, std::function<bool()> operation);
    void remove(const std::string& name);

    bool callVoid(std::string_view name) override;
    std::optional<bool> callBoolean(std::string_view name) override;

    // The methods called (and found) so far, oldest first.
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::map<std::string, std::function<void()>, std::less<>> voids_;
    std::map<std::string, std::function<bool()>, std::less<>> booleans_;
    std::vector<std::string> calls_;
};

} // namespace game
