#include "game/hud/game_play_menu_layer.h"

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

} // namespace game
