#include "game/frontend/game_shop_scene.h"

#include "engine/scene/scene.h"

namespace game {

GameShopScene* GameShopScene::create() {
    return engine::createAutoreleased<GameShopScene>();
}

engine::Scene* GameShopScene::getShopScene() {
    engine::Scene* scene = engine::Scene::create();
    GameShopScene* shop = create();
    if (scene == nullptr || shop == nullptr) {
        return nullptr;
    }
    scene->addChild(shop);
    return scene;
}

GameShopScene::~GameShopScene() = default;

bool GameShopScene::init() {
    return engine::Layer::init();
}

void GameShopScene::update(float /*dt*/) {}
void GameShopScene::checkShop() {}
void GameShopScene::showShop() {}
void GameShopScene::shopReturn(engine::Ref* /*sender*/) {}
void GameShopScene::moreMoney(engine::Ref* /*sender*/) {}
void GameShopScene::chooseIndex(engine::Ref* /*sender*/) {}
void GameShopScene::boxSure(engine::Ref* /*sender*/) {}
void GameShopScene::showBox() {}
void GameShopScene::boxEnd() {}
void GameShopScene::showBoxMenu(int /*prize*/) {}

} // namespace game
