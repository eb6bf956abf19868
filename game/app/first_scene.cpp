/*
 * Builds the start scene and calls showSign on its sign layer; a scene lacking that layer is still
 * returned.
 */
#include "game/app/first_scene.h"

#include "game/frontend/game_sign_layer.h"
#include "game/frontend/game_start_scene.h"

namespace game {

engine::Scene* makeFirstScene() {
    GameStartScene* scene = GameStartScene::create();
    if (scene != nullptr && scene->signLayer != nullptr) {
        scene->signLayer->showSign();
    }
    return scene;
}

} // namespace game
