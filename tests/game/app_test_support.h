#pragma once

// The app tests start each process with game_test::startFreshProcess over a save folder of their
// own and end with game_test::leaveNothingBehind (tests/support/game_test.h); the bridge double is
// theirs.

#include "game/app/local_bridge.h"
#include "game/core/platform_bridge.h"
#include "game/data/static_data.h"

#include "../support/game_test.h"

#include <memory>

namespace app_test {

using game_test::TempFolder;

// A bridge that answers the music question with `music` and has the three pages; the returned
// pointer reads its calls while it is installed.
inline game::LocalBridge* installBridge(bool music) {
    auto bridge = std::make_unique<game::LocalBridge>();
    game::LocalBridge* installed = bridge.get();
    bridge->setVoid("exitGame", [] {});
    bridge->setVoid("gameAbout", [] {});
    bridge->setVoid("moreGame", [] {});
    bridge->setBoolean("isJniMusic", [music] { return music; });
    game::PlatformBridge::setBackend(std::move(bridge));
    return installed;
}

} // namespace app_test
