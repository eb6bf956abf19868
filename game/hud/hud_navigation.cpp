// The ways out of a run: the same stage again, the next stage, the front end, and the shop that is
// pushed over the run and comes back to it.

#include "game/hud/game_play_menu_layer.h"
#include "game/hud/hud_buttons.h"

#include "game/core/scene_routes.h"
#include "game/core/sound_effect.h"
#include "game/data/stage_tasks.h"
#include "game/play/game_play_scene.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"

#include <algorithm>

namespace game {
namespace {

// A new run comes in through a fade to black of this length.
constexpr float kLeaveFadeSeconds = 0.5f;

// Holds every node of `node`'s tree where it is: no action, update or timer of it runs again.
void freezeTree(engine::Node* node) {
    node->pause();
    for (engine::Node* child : node->getChildren()) {
        freezeTree(child);
    }
}

} // namespace

// The tutorial cannot be left while it runs; once its run is over (lost, or won before the last
// lesson), its board lets the player go on like any other.
bool GamePlayMenuLayer::mayLeaveRun(const GamePlayScene* play) const {
    return play != nullptr && (!play->run().tutorialActive || play->run().runOver) && !leavingRun;
}

void GamePlayMenuLayer::restart(engine::Ref* sender) {
    GamePlayScene* play = playLayer();
    if (!mayLeaveRun(play)) {
        return;
    }
    playSoundEffect(kClickSound);
    const int wanted = sender == nextButton ? play->run().stageIndex + 1 : play->run().stageIndex;
    // After the last stage, "next" plays the last stage again.
    leaveRunFor(GamePlayScene::GameScene(std::min(wanted, kStageTaskCount - 1)));
}

// The front end opens on the stage selection, as its start button would open it.
void GamePlayMenuLayer::returnMain(engine::Ref* /*sender*/) {
    if (!mayLeaveRun(playLayer())) {
        return;
    }
    playSoundEffect(kClickSound);
    const auto& openStageSelection = sceneRoutes().stageSelection;
    leaveRunFor(openStageSelection ? openStageSelection() : nullptr);
}

// The run the player leaves stands still under the darkening screen until the new scene takes
// over: it cannot end, store gold or play a sound once the player has chosen to go.
void GamePlayMenuLayer::leaveRunFor(engine::Scene* scene) {
    if (scene == nullptr) {
        engine::log("the run cannot be left: the next scene could not be built");
        return;
    }
    leavingRun = true;
    if (engine::Node* runScene = getParent()) {
        freezeTree(runScene);
    }
    engine::Director& director = engine::Director::shared();
    director.resume();
    director.replaceSceneWithFade(scene, kLeaveFadeSeconds);
}

// The shop is a scene of its own over the run. The Director holds the run's actions, updates and
// timers while the shop is on top, and the run goes on from the same frame when the shop pops.
void GamePlayMenuLayer::openShopScene() {
    const auto& openShop = sceneRoutes().shop;
    if (engine::Scene* shopScene = openShop ? openShop() : nullptr) {
        engine::Director::shared().pushScene(shopScene);
    }
}

} // namespace game
