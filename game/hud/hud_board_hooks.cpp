// The places where the pause board, the result board and the ways out of a run join the HUD. The
// boards' own code fills them in; until it does, the HUD builds empty board containers, the pause
// button does nothing, and the end of a run is only recorded and logged.

#include "game/hud/game_play_menu_layer.h"

#include "engine/base/log.h"

namespace game {

void GamePlayMenuLayer::buildPauseBoardPieces() {
    // The pause board's picture and buttons are added to `pauseBoard` here.
}

void GamePlayMenuLayer::buildResultBoardPieces() {
    // The result board's picture, `resultGoldLabel`, the `stars`, `overRestartButton` and
    // `nextButton` are added to `resultBoard` here.
}

void GamePlayMenuLayer::advanceResultBoard() {
    // The result board's slide, gold count-up and fireworks advance here each frame.
}

void GamePlayMenuLayer::openShopScene() {
    // The shop scene is pushed over the run here once the front end provides it.
}

void GamePlayMenuLayer::stop(engine::Ref* /*sender*/) {
    // The pause board opens here (it clicks, and does nothing else while the tutorial runs).
}

void GamePlayMenuLayer::showOverBoard(bool won) {
    engine::logInfo("res - win or lose");
    lastRunWon = won;
    engine::logInfo(won ? "res - win" : "res - lose");
}

} // namespace game
