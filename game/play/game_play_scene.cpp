/*
 * Builds a stage's scene from three sibling layers, and lets the play layer answer for its size
 * and find its HUD. The siblings meet through the scene: the background asks the play layer
 * whether the run is over, and the play layer finds the HUD by tag.
 */
#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/background/game_play_background_layer.h"
#include "game/core/comfort_settings.h"
#include "game/hud/game_play_menu_layer.h"
#include "game/play/run_readout.h"

#include "engine/base/log.h"
#include "engine/tilemap/tmx_tiled_map.h"

namespace game {
namespace {

// Stages share their segment lists and background pictures in threes.
constexpr int kStyleCount = 3;

} // namespace

engine::Scene* GamePlayScene::GameScene(int level) {
    engine::logDebug("Enter GamePlayScene::GameScene begin");
    engine::Scene* scene = engine::Scene::create();
    // Levels 1, 4 and 7 all give style 1.
    const int style = level % kStyleCount;
    auto* background = engine::createConfigured<GamePlayBackgroundLayer>(
        [style](GamePlayBackgroundLayer& layer) { layer.backgroundStyle = style; });
    auto* play = engine::createConfigured<GamePlayScene>([level, style](GamePlayScene& layer) {
        layer.mapStyle = style;
        layer.stageIndex = level;
    });
    if (background != nullptr) {
        // Asked through a callback, so the background sees the flag's current value; without a
        // play layer the answer stays false.
        background->runIsOver = [play] { return play != nullptr && play->runOver; };
        scene->addChild(background);
    }
    if (play != nullptr) {
        scene->addChild(play);
        if (comfortSettings().readout) {
            play->addChild(RunReadout::create(play), kReadoutZOrder);
        }
    }
    if (GamePlayMenuLayer* menu = GamePlayMenuLayer::create()) {
        scene->addChild(menu);
    }
    engine::logDebug("Enter GamePlayScene::GameScene end");
    return scene;
}

GamePlayScene::~GamePlayScene() {
    // Runs before the base classes are destroyed, so the rest of the run state still exists here.
    segments.clear();
}

bool GamePlayScene::isBig() const {
    // A float holds 1.5 exactly; any scale in between counts as not big.
    return player != nullptr && player->getScale() == 1.5f;
}

GamePlayMenuLayer* GamePlayScene::hud() const {
    // Null until the layer has been added to a scene.
    engine::Node* parent = getParent();
    if (parent == nullptr) {
        return nullptr;
    }
    return dynamic_cast<GamePlayMenuLayer*>(parent->getChildByTag(kHudLayerTag));
}

} // namespace game
