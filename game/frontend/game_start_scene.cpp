#include "game/frontend/game_start_scene.h"

#include "game/frontend/game_cover_layer.h"
#include "game/frontend/game_sign_layer.h"
#include "game/frontend/game_stage_layer.h"

namespace game {

GameStartScene* GameStartScene::create() {
    return engine::createAutoreleased<GameStartScene>();
}

// Equal z-orders draw in the order of addition: the stage selection over the sign-in board, both
// over the cover.
bool GameStartScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    coverLayer = GameCoverLayer::create();
    signLayer = GameSignLayer::create();
    stageLayer = GameStageLayer::create();
    if (coverLayer == nullptr || signLayer == nullptr || stageLayer == nullptr) {
        return false;
    }
    addChild(coverLayer);
    addChild(signLayer);
    addChild(stageLayer);
    return true;
}

} // namespace game
