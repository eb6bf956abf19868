/*
 * Asks the shared store whether another game holds the save and, for that case, shows a still
 * cover scene under a notice board whose closing runs the caller's callback.
 */
#include "game/app/second_copy.h"

#include "game/app/notice_board.h"
#include "game/core/node_helpers.h"

#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/sprite/sprite.h"

#include <utility>

namespace game {
namespace {

constexpr const char* kCoverPicture = "mainBackground.jpg";

} // namespace

bool isAnotherCopyRunning() {
    return engine::SavedStore::shared().isHeldByAnotherGame();
}

void showAlreadyRunning(const std::string& resourceFolder, std::function<void()> quit) {
    // Must come before the cover is made, which names its picture by bare file name.
    engine::ResourcePaths::shared().addSearchPath(resourceFolder);
    engine::Director& director = engine::Director::shared();
    director.setViewAttached(true);
    engine::Scene* scene = engine::Scene::create();
    // The cover's picture, still, under the board: the window looks like the game, and nothing of it
    // runs.
    engine::Sprite* cover = spriteOrEmpty(kCoverPicture);
    // Anchored at its corner, the picture starts at the scene's origin instead of being centred on
    // it.
    cover->setAnchorPoint({0, 0});
    cover->setPosition(0, 0);
    scene->addChild(cover);
    director.runWithScene(scene);
    if (NoticeBoard* board = NoticeBoard::show(kAlreadyRunningNotice)) {
        board->setOnClose(std::move(quit));
    } else if (quit) {
        // Without a board nothing could be closed, so quitting happens at once.
        quit();
    }
}

} // namespace game
