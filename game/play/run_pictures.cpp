/*
 * Hands out one fixed table of picture file names as a read-only view; nothing is loaded or
 * decoded here, so a caller walks the names and does that work itself.
 */
#include "game/play/run_pictures.h"

#include <array>

namespace game {

std::span<const char* const> runPictures() {
    // The array is static because the returned span only points at it: a local array would be gone
    // once the function returns. Its length is deduced from the list, so a name can be added or
    // removed without changing a count elsewhere.
    static constexpr std::array kPictures = {"CD.png", "att.png", "attMenu.png", "attMenuLock.png", "bigLoad.png", "bigMenu.png", "bigMenuLock.png", "blood.png", "broken.png", "cloud1.png", "cloud2.png", "coin.png", "continueMenu.png", "continueMenuLock.png", "doneNum.png", "eat.png", "enemy1_hurt1.png", "enemy1_hurt2.png", "enemy2_att.png", "enemy2_hurt2.png", "enemy3_att.png", "enemy3_hurt2.png", "enemy_att.png", "fire.png", "fireWarnning.png", "fly.png", "hurt.png", "isProtect.png", "isProtectLock.png", "jumpMenu.png", "jumpMenuLock.png", "jump_light.png", "jump_new.png", "load.png", "load_new.png", "lose.png", "moreBuy.png", "moreBuyLock.png", "moreClose.png", "moreCloseLock.png", "moreJewelBackground.png", "nextDisable.png", "nextMenu.png", "nextMenuLock.png", "overRestarMenu.png", "overRestartMenuLock.png", "overReturnMain.png", "overReturnMainLock.png", "passBoard.png", "pause.png", "pauseBoard.png", "pauseLock.png", "petLight.png", "petRun.png", "playerLoad.png", "player_hurt.png", "power.png", "power_bar.png", "power_progress.png", "protect.png", "protectMenu.png", "protectMenuLock.png", "protectTimer.png", "restartMenu.png", "restartMenuLock.png", "returnMenu.png", "returnMenuLock.png", "root.png", "run.png", "runNum.png", "shopMenu.png", "shopMenuLock.png", "star.png", "taskBoardInGame.png", "taskIndex.png", "toolNum.png"};
    return kPictures;
}

} // namespace game
