#include "game/frontend/front_end_routes.h"

#include "game/core/scene_routes.h"
#include "game/frontend/game_cover_layer.h"
#include "game/frontend/game_more_money_layer.h"
#include "game/frontend/game_shop_scene.h"
#include "game/frontend/game_start_scene.h"

namespace game {

namespace {

// The front end opens on the stage selection, as its start button would open it.
engine::Scene* openStageSelection() {
    GameStartScene* start = GameStartScene::create();
    if (start != nullptr && start->coverLayer != nullptr) {
        start->coverLayer->start(nullptr);
    }
    return start;
}

} // namespace

void registerFrontEndRoutes() {
    SceneRoutes& routes = sceneRoutes();
    routes.stageSelection = openStageSelection;
    routes.shop = [] { return GameShopScene::getShopScene(); };
    routes.goldStore = []() -> engine::Layer* { return GameMoreMoneyLayer::create(); };
}

} // namespace game
