/*
 * Finds an operation by name in the void or the boolean table, which are separate, records the
 * call and runs it. An unknown name is reported to the caller and not recorded.
 */
#include "game/app/local_bridge.h"

#include <utility>

namespace game {

void LocalBridge::setVoid(std::string name, std::function<void()> operation) {
    voids_[std::move(name)] = std::move(operation);
}

void LocalBridge::setBoolean(std::string name, std::function<bool()> operation) {
    booleans_[std::move(name)] = std::move(operation);
}

void LocalBridge::remove(const std::string& name) {
    voids_.erase(name);
    booleans_.erase(name);
}

bool LocalBridge::callVoid(std::string_view name) {
    auto found = voids_.find(name);
    if (found == voids_.end()) {
        return false;
    }
    // Recorded before it runs, so calls made from inside the operation come after it in the list.
    calls_.emplace_back(name);
    // A copy, so an operation that replaces itself (or the bridge's table) runs to its end.
    std::function<void()> operation = found->second;
    if (operation) {
        operation();
    }
    return true;
}

std::optional<bool> LocalBridge::callBoolean(std::string_view name) {
    auto found = booleans_.find(name);
    if (found == booleans_.end()) {
        return std::nullopt;
    }
    calls_.emplace_back(name);
    std::function<bool()> operation = found->second;
    // An empty operation still counts as found and answers true.
    return operation ? operation() : true;
}

} // namespace game
