#include "game/frontend/game_more_money_layer.h"

namespace game {

GameMoreMoneyLayer* GameMoreMoneyLayer::create() {
    return engine::createAutoreleased<GameMoreMoneyLayer>();
}

GameMoreMoneyLayer::~GameMoreMoneyLayer() = default;

bool GameMoreMoneyLayer::init() {
    return engine::Layer::init();
}

void GameMoreMoneyLayer::showMoreJewel() {}
void GameMoreMoneyLayer::moreBuy(engine::Ref* /*sender*/) {}
void GameMoreMoneyLayer::moreReturn(engine::Ref* /*sender*/) {}

} // namespace game
