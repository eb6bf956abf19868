/*
 * Builds the opening scene and starts picture decoding in two batches, the front end's at once and
 * the run's from a before-frame listener, both through one helper that resolves names to paths.
 */
#include "game/app/first_scene.h"

#include "game/frontend/front_end_pictures.h"
#include "game/frontend/game_sign_layer.h"
#include "game/frontend/game_start_scene.h"
#include "game/play/run_pictures.h"

#include "engine/io/resource_paths.h"
#include "engine/scene/director.h"
#include "engine/sprite/picture_preloader.h"

#include <span>
#include <vector>

namespace game {

engine::Scene* makeFirstScene() {
    GameStartScene* scene = GameStartScene::create();
    if (scene != nullptr && scene->signLayer != nullptr) {
        scene->signLayer->showSign();
    }
    return scene;
}

namespace {

void startDecoding(std::span<const char* const> names) {
    std::vector<std::string> fullPaths;
    for (const char* name : names) {
        // A name that resolves to no path is left out, so the others still decode.
        if (std::string path = engine::ResourcePaths::shared().fullPathFor(name); !path.empty()) {
            fullPaths.push_back(std::move(path));
        }
    }
    engine::PicturePreloader::shared().start(fullPaths);
}

} // namespace

void startDecodingFirstScene(const std::string& resourceFolder) {
    // Must come first: the names are resolved against the search paths during the next call.
    engine::ResourcePaths::shared().addSearchPath(resourceFolder);
    startDecoding(frontEndPictures());
}

void startDecodingRunPicturesAfterTheFirstFrame() {
    // Static, so the captureless lambda can reach it and a repeated call replaces the earlier
    // listener.
    static int listener = 0;
    engine::Director::shared().removeBeforeFrameListener(listener);
    listener = engine::Director::shared().addBeforeFrameListener([](std::uint64_t frame) {
        // Frame 0 passes untouched; frame 1 unhooks the listener, then starts decoding.
        if (frame >= 1) {
            engine::Director::shared().removeBeforeFrameListener(listener);
            startDecoding(runPictures());
        }
    });
}

} // namespace game
