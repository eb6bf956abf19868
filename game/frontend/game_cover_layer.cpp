#include "game/frontend/game_cover_layer.h"

#include "game/frontend/game_start_scene.h"

namespace game {

GameCoverLayer* GameCoverLayer::create() {
    return engine::createAutoreleased<GameCoverLayer>();
}

GameCoverLayer::~GameCoverLayer() = default;

bool GameCoverLayer::init() {
    return engine::Layer::init();
}

void GameCoverLayer::onKeyBackClicked() {}
void GameCoverLayer::start(engine::Ref* /*sender*/) {}
void GameCoverLayer::showVersion(engine::Ref* /*sender*/) {}
void GameCoverLayer::about(engine::Ref* /*sender*/) {}
void GameCoverLayer::more(engine::Ref* /*sender*/) {}
void GameCoverLayer::exit(engine::Ref* /*sender*/) {}
void GameCoverLayer::set(engine::Ref* /*sender*/) {}
void GameCoverLayer::onOff(engine::Ref* /*sender*/) {}
void GameCoverLayer::sureOrCancer(engine::Ref* /*sender*/) {}

GameStartScene* GameCoverLayer::startScene() const {
    return dynamic_cast<GameStartScene*>(getParent());
}

} // namespace game
