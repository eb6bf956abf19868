/*
 * Fills a bridge with the desktop's answers to the platform's calls; the lambdas capture copies of
 * what they need, because the actions argument is gone once the function returns.
 */
#include "game/app/desktop_bridge.h"

#include <utility>

namespace game {

std::unique_ptr<LocalBridge> makeDesktopBridge(DesktopBridgeActions actions) {
    auto bridge = std::make_unique<LocalBridge>();
    bridge->setVoid("exitGame", actions.quit);
    bridge->setVoid("gameAbout", [notice = actions.notice] {
        if (notice) {
            notice(kAboutNotice);
        }
    });
    bridge->setVoid("moreGame", [notice = actions.notice] {
        if (notice) {
            notice(kMoreGamesNotice);
        }
    });
    bridge->setBoolean("isJniMusic", [music = actions.music] { return music; });
    return bridge;
}

} // namespace game
