/*
 * Forwards the game's platform calls by name to one process-wide backend, owned here. Each call
 * looks that backend up afresh, so a replacement takes effect from the next call.
 */
#include "game/core/platform_bridge.h"

#include <utility>

namespace game {
namespace {

std::unique_ptr<PlatformBridgeBackend>& installedBackend() {
    static std::unique_ptr<PlatformBridgeBackend> backend;
    return backend;
}

void callVoidOrSkip(std::string_view name) {
    if (PlatformBridgeBackend* backend = installedBackend().get()) {
        backend->callVoid(name);
    }
}

} // namespace

void PlatformBridge::exitGame() {
    callVoidOrSkip("exitGame");
}

void PlatformBridge::gameAbout() {
    callVoidOrSkip("gameAbout");
}

void PlatformBridge::moreGame() {
    callVoidOrSkip("moreGame");
}

bool PlatformBridge::isJniMusic() {
    PlatformBridgeBackend* backend = installedBackend().get();
    if (backend == nullptr) {
        return true;
    }
    // Only a missing answer becomes true; an explicit false from the backend stays false.
    return backend->callBoolean("isJniMusic").value_or(true);
}

std::unique_ptr<PlatformBridgeBackend>
PlatformBridge::setBackend(std::unique_ptr<PlatformBridgeBackend> backend) {
    // Ownership of the old backend passes to the caller, so ignoring the result destroys it.
    return std::exchange(installedBackend(), std::move(backend));
}

PlatformBridgeBackend* PlatformBridge::backend() {
    return installedBackend().get();
}

} // namespace game
