#include "game/hud/game_play_menu_layer.h"

#include "engine/base/log.h"

namespace game {

GamePlayMenuLayer* GamePlayMenuLayer::create() {
    return engine::createAutoreleased<GamePlayMenuLayer>();
}

GamePlayMenuLayer::~GamePlayMenuLayer() = default;

bool GamePlayMenuLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setTag(kHudLayerTag);
    scheduleUpdate();
    return true;
}

void GamePlayMenuLayer::update(float /*frame-based: dt is not used*/) {
    // The refresh of the counters, the result board and the revival window comes here.
}

void GamePlayMenuLayer::showTeahcer() {
    // The tutorial pictures are not built yet: the step has been counted and the game paused.
}

void GamePlayMenuLayer::showOverBoard(bool won) {
    engine::log("res - win or lose");
    lastRunWon = won;
    engine::log(won ? "res - win" : "res - lose");
}

bool GamePlayMenuLayer::hasReliveButton() const {
    return false;
}

void GamePlayMenuLayer::showReliveButton() {
    // The revival button and its countdown come with the HUD's item buttons.
}

} // namespace game
