#include "game/frontend/game_stage_layer.h"

namespace game {

GameStageLayer* GameStageLayer::create() {
    return engine::createAutoreleased<GameStageLayer>();
}

GameStageLayer::~GameStageLayer() = default;

bool GameStageLayer::init() {
    return engine::Layer::init();
}

void GameStageLayer::showChoose() {}
void GameStageLayer::indexChosse(engine::Ref* /*sender*/) {}
void GameStageLayer::choose(engine::Ref* /*sender*/) {}
void GameStageLayer::chooseReturn(engine::Ref* /*sender*/) {}
void GameStageLayer::shop(engine::Ref* /*sender*/) {}

} // namespace game
