#include "game/app/first_scene.h"

#include "game/app/stand_in_scene.h"

namespace game {

engine::Scene* makeFirstScene() {
    // The front end takes over here: build GameStartScene::create(), call showSign() on its sign-in
    // layer, and return the scene.
    return StandInScene::create();
}

} // namespace game
