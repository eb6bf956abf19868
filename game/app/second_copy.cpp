#include "game/app/second_copy.h"

#include "game/app/notice_board.h"

#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"

#include <utility>

namespace game {

bool isAnotherCopyRunning() {
    return engine::SavedStore::shared().isHeldByAnotherGame();
}

void showAlreadyRunning(const std::string& resourceFolder, std::function<void()> quit) {
    engine::ResourcePaths::shared().addSearchPath(resourceFolder);
    engine::Director& director = engine::Director::shared();
    director.setViewAttached(true);
    director.runWithScene(engine::Scene::create());
    if (NoticeBoard* board = NoticeBoard::show(kAlreadyRunningNotice)) {
        board->setOnClose(std::move(quit));
    } else if (quit) {
        quit();
    }
}

} // namespace game
