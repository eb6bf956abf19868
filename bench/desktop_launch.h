#pragma once

#include "game/app/desktop_bridge.h"
#include "game/app/desktop_controls.h"
#include "game/app/first_scene.h"
#include "game/core/platform_bridge.h"

#include "engine/platform/platform.h"

#include <memory>
#include <string>

namespace bench {

// The game's own start-up up to the launch itself, as main runs it: the first scene's pictures begin
// decoding, the platform starts, the desktop keys are bound and the bridge's quit ends the loop.
// Null when the platform cannot start here (no window, no display).
inline std::unique_ptr<engine::Platform> startDesktopPlatform(const engine::PlatformOptions& options) {
    game::startDecodingFirstScene(JADE_RES_DIR);
    std::unique_ptr<engine::Platform> platform = engine::Platform::create(options);
    if (!platform->start()) {
        return nullptr;
    }
    game::bindDesktopControls(*platform);
    engine::Platform* running = platform.get();
    game::PlatformBridge::setBackend(game::makeDesktopBridge(
        {.quit = [running] { running->requestQuit(); }, .notice = [](const std::string&) {}}));
    return platform;
}

} // namespace bench
