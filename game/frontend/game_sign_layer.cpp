#include "game/frontend/game_sign_layer.h"

namespace game {

GameSignLayer* GameSignLayer::create() {
    return engine::createAutoreleased<GameSignLayer>();
}

GameSignLayer::~GameSignLayer() = default;

bool GameSignLayer::init() {
    return engine::Layer::init();
}

void GameSignLayer::showSign() {}
void GameSignLayer::sign(engine::Ref* /*sender*/) {}
void GameSignLayer::signReturn(engine::Ref* /*sender*/) {}

} // namespace game
