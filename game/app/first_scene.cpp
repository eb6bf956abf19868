#include "game/app/first_scene.h"

#include "game/frontend/front_end_pictures.h"
#include "game/frontend/game_sign_layer.h"
#include "game/frontend/game_start_scene.h"

#include "engine/io/resource_paths.h"
#include "engine/sprite/picture_preloader.h"

#include <vector>

namespace game {

engine::Scene* makeFirstScene() {
    GameStartScene* scene = GameStartScene::create();
    if (scene != nullptr && scene->signLayer != nullptr) {
        scene->signLayer->showSign();
    }
    return scene;
}

void startDecodingFirstScene(const std::string& resourceFolder) {
    engine::ResourcePaths& paths = engine::ResourcePaths::shared();
    paths.addSearchPath(resourceFolder);
    std::vector<std::string> fullPaths;
    for (const char* name : frontEndPictures()) {
        if (std::string path = paths.fullPathFor(name); !path.empty()) {
            fullPaths.push_back(std::move(path));
        }
    }
    engine::PicturePreloader::shared().start(fullPaths);
}

} // namespace game
