#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/background/game_play_background_layer.h"
#include "game/core/comfort_settings.h"
#include "game/play/run_gold.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/ui/label_atlas.h"

#include <string>

namespace game {
namespace {

// Big mode: the runner grows by kGrowStep a frame up to kBigScale and shrinks back to 1 the same
// way. A larger step makes the change quicker; the runner counts as big only at kBigScale exactly.
constexpr float kBigScale = 1.5f;
constexpr double kGrowStep = 0.05;

// The scene jolts by this many points, up and down, on every other frame while shake steps remain.
constexpr float kShakeOffset = 5;

// The log line of a frame of an attack.
constexpr const char* kAttackFrameLogLine = "yes";

} // namespace

void GamePlayScene::update(float /*frame-based: dt is not used*/) {
    if (trial) {
        trial->beforeFrame(*this); // a designer's trial keeps its pace and its runner going
    }
    refreshActionFlags(); // flying / attacking, from the runner's tagged actions
    refreshShield();
    refreshGoldLabel();
    growOrShrink(); // big mode
    maybeAddFire();
    advanceTutorial();
    checkGoal();
    refreshLifeIcons();
    shakeScreen();
    checkFall();
    refreshPowerBar();
    countInvincibility();
    ++frameCount;
    scrollWorld(); // scroll the segments
    movePlayer();  // fall, land, pick up, get hurt
    logAttackFrame();
    triggerEnemyStrikes();
    defeatTouchedEnemies();
}

void GamePlayScene::refreshActionFlags() {
    isFlying = player->getActionByTag(kFlyLoopTag) != nullptr;
    isAttacking = player->getActionByTag(kAttackTag) != nullptr;
}

// The shield is drawn over the body; the fly and attack pictures have their own glow instead.
void GamePlayScene::refreshShield() {
    if (player->shieldSprite != nullptr) {
        player->shieldSprite->setVisible(!isFlying && !isAttacking);
    }
}

// The label keeps the last value it had once the run is over; the result board copies it.
void GamePlayScene::refreshGoldLabel() {
    if (!runOver) {
        goldLabel->setString(std::to_string(player->runMoney / kJewelValuePerGold));
    }
}

// The steps are added in double precision and stored as a float, so growing from 1 overshoots to
// about 1.55 on the eleventh frame and is set to exactly 1.5 on the twelfth.
void GamePlayScene::growOrShrink() {
    const float scale = player->getScale();
    if (player->bigFrames > 0) {
        player->setScale(scale < kBigScale ? static_cast<float>(static_cast<double>(scale) + kGrowStep)
                                           : kBigScale);
        --player->bigFrames;
    } else {
        player->setScale(scale > 1 ? static_cast<float>(static_cast<double>(scale) - kGrowStep) : 1.0f);
    }
}

void GamePlayScene::shakeScreen() {
    if (frameCount % 2 != 0) {
        return;
    }
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (scene == nullptr) {
        return;
    }
    float offset = 0;
    if (shakeSteps > 0) {
        // With reduced motion the shake still counts down, unseen.
        offset = comfortSettings().reduceMotion ? 0 : (shakeSteps % 2 == 0 ? kShakeOffset : -kShakeOffset);
        --shakeSteps;
    }
    scene->setPositionY(offset);
    // The background holds still on the screen while everything in front of it jolts: it fills
    // the screen exactly, so moving it would show the empty window past its top or bottom edge.
    if (engine::Node* background = scene->getChildByTag(kBackgroundLayerTag)) {
        background->setPositionY(-offset);
    }
}

// The game's log has always said "yes" on every frame of an attack; the line stays as it is for
// whoever reads those logs. A debug line, shown on the console only with --verbose.
void GamePlayScene::logAttackFrame() {
    if (isAttacking) {
        engine::logDebug(kAttackFrameLogLine);
    }
}

} // namespace game
