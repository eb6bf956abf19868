#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/core/node_helpers.h"

#include "engine/action/bezier_by.h"
#include "engine/action/call_func.h"
#include "engine/action/sequence.h"

#include <algorithm>
#include <cstdlib>

namespace game {
namespace {

// A beaten enemy leaves an item when a draw of 0 … 99 is at most this; raise it for more items.
constexpr int kDropChanceOutOf100 = 4;
// The items, by tag, and their pictures.
constexpr int kShieldTool = 1;
constexpr int kLifeTool = 2;
constexpr const char* kShieldToolImage = "tool1.png";
constexpr const char* kLifeToolImage = "tool2.png";
// The item draws with the controls.
constexpr int kToolZOrder = 50;
// It starts this far right of the runner and swings forward, up and back past it along a Bézier
// curve over kToolFlightSeconds; a longer flight gives the player more time to catch it.
constexpr float kToolStartAhead = 30;
constexpr engine::BezierConfig kToolFlight{{400, 0}, {300, 200}, {-400, 100}};
constexpr float kToolFlightSeconds = 2;
// The runner catches the item when the item and the point kToolWidth right of it both lie in this
// rectangle, from kCatchLeft behind and kCatchBelow under its feet. A larger one catches more easily.
constexpr float kToolWidth = 30;
constexpr float kCatchLeft = 50;
constexpr float kCatchBelow = 10;
constexpr float kCatchWidth = 100;
constexpr float kCatchHeight = 80;

// The first stage gives nothing away.
constexpr int kFirstStage = 0;

} // namespace

// Now and then a beaten enemy leaves a shield for an unshielded runner or, failing that, a life for
// one that has lost some. Never in the first stage or the tutorial, never to a big or flying runner,
// and never while another item is still in the air.
void GamePlayScene::maybeDropTool() {
    if (std::rand() % 100 > kDropChanceOutOf100 || droppedTool != nullptr) {
        return;
    }
    const bool mayGive = stageIndex != kFirstStage && !tutorialActive && !isBig() && !isFlying;
    if (std::rand() % 2 == 0 && mayGive && player->shieldSprite == nullptr) {
        dropTool(kShieldTool);
    } else if (mayGive && player->lives <= kMaxLives - 1) {
        dropTool(kLifeTool);
    }
}

void GamePlayScene::dropTool(int toolTag) {
    droppedTool = spriteOrEmpty(toolTag == kShieldTool ? kShieldToolImage : kLifeToolImage);
    droppedTool->setTag(toolTag);
    droppedTool->setAnchorPoint({0.5f, 0.5f});
    droppedTool->setPosition(player->getPosition() + engine::Vec2(kToolStartAhead, 0));
    addChild(droppedTool, kToolZOrder);
    droppedTool->runAction(engine::Sequence::create(engine::BezierBy::create(kToolFlightSeconds, kToolFlight),
                                                    engine::CallFunc::create([this] { runToolCallBack(); })));
}

void GamePlayScene::runToolCallBack() {
    if (droppedTool != nullptr) {
        droppedTool->removeFromParent(true);
        droppedTool = nullptr;
    }
}

// A shield item shields the runner (one that took a shield from its own stock meanwhile keeps that
// one); a life item gives a life back, up to three, and calms the pulse of the icon that was the
// last life.
void GamePlayScene::catchDroppedTool() {
    if (droppedTool == nullptr || isFlying) {
        return;
    }
    const engine::Vec2 feet = player->getPosition();
    const engine::Rect reach(feet.x - kCatchLeft, feet.y - kCatchBelow, kCatchWidth, kCatchHeight);
    const engine::Vec2 at = droppedTool->getPosition();
    if (!reach.containsPoint(at) || !reach.containsPoint(at + engine::Vec2(kToolWidth, 0))) {
        return;
    }
    if (droppedTool->getTag() == kShieldTool) {
        if (player->shieldSprite == nullptr) {
            player->addProtect();
        }
    } else {
        if (engine::Node* lastLifeIcon = getChildByTag(kFirstLifeIconTag + player->lives - 1)) {
            lastLifeIcon->stopAllActions();
            lastLifeIcon->setScale(1);
        }
        player->lives = std::min(player->lives + 1, kMaxLives);
    }
    runToolCallBack();
}

} // namespace game
