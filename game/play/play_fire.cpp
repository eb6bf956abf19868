#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/core/node_helpers.h"
#include "game/data/stage_tasks.h"

#include "engine/action/action_instant.h"
#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_by.h"
#include "engine/action/repeat.h"
#include "engine/action/sequence.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/sprite_frame_cache.h"

#include <cstdlib>

namespace game {
namespace {

// A fire may come once a second: on every frame whose count is a multiple of this.
constexpr int kFireChanceFrames = 60;
// The draw is rand() % kFireChanceFaces against a threshold that grows with the stage, from
// kFireChanceTop / 24 at the first stage to kFireChanceTop at the last: 1 in 36 a second at index 0,
// 18 in 36 at index 23. A larger top makes fires more common in every stage.
constexpr int kFireChanceFaces = 36;
constexpr double kFireChanceTop = 18;

// The warning blinks kWarningBlinks times, toggling every kWarningBlinkSeconds, at the left edge,
// then goes: 1.5 s of warning. More blinks or a longer beat warn longer.
constexpr const char* kWarningImage = "fireWarnning.png";
constexpr unsigned kWarningBlinks = 5;
constexpr float kWarningBlinkSeconds = 0.3f;

// The fire waits at the right edge for kFireWaitSeconds, then crosses kFireTravel points to the
// left in kFireCrossSeconds (it ends at x = -200) and goes. A shorter crossing is harder to jump.
constexpr float kFireStartX = 800;
constexpr float kFireWaitSeconds = 1.2f;
constexpr float kFireCrossSeconds = 0.7f;
constexpr float kFireTravel = -1000;
// The x a fire ends its sweep at; one standing there hurts nobody.
constexpr float kFireEndX = kFireStartX + kFireTravel;

// Fires and warnings stand on this point of their pictures, a little above their bottom edge.
constexpr engine::Vec2 kFireAnchor{0, 0.2f};
constexpr int kFireZOrder = 50;
constexpr const char* kFireFrameFormat = "fire (%d).png";
constexpr int kFireFrameCount = 8;
// A longer frame time makes the flames flicker slower.
constexpr float kFireFrameSeconds = 0.05f;

// The fire hurts when one of its two points, kFireNearPoint and kFireFarPoint to the right of its
// x, lies in the runner's square of kRunnerHitSide points standing on the runner's feet. Wider
// points or a bigger square make fires harder to dodge.
constexpr float kFireNearPoint = 10;
constexpr float kFireFarPoint = 50;
constexpr float kRunnerHitSide = 50;

} // namespace

void GamePlayScene::maybeAddFire() {
    // A designer's trial shows the segment alone.
    if (trial || frameCount % kFireChanceFrames != 0) {
        return;
    }
    const int draw = std::rand() % kFireChanceFaces;
    if (draw < (stageIndex + 1) / static_cast<double>(kStageTaskCount) * kFireChanceTop) {
        addFire();
    }
}

// No fire in the first stage or the tutorial run, none at a big or flying or hidden runner, and
// none once the goal is reached or the run is over.
void GamePlayScene::addFire() {
    if (isBig() || isWon || runOver || isFlying || stageIndex == 0 || !player->isVisible() ||
        tutorialActive) {
        return;
    }
    engine::Sprite* warning = makeFireWarning({0, player->getPositionY()});
    warning->runAction(engine::Sequence::create({
        engine::Repeat::create(engine::Sequence::create({engine::ToggleVisibility::create(),
                                                         engine::DelayTime::create(kWarningBlinkSeconds)}),
                               kWarningBlinks),
        engine::CallFuncN::create([this](engine::Node* node) { forgetFireNode(node); }),
        engine::RemoveSelf::create(),
    }));
    fireWarning = warning;
    warningLayer->addChild(warning, kFireZOrder);

    engine::Sprite* fire = makeFire({kFireStartX, warning->getPositionY()});
    fire->runAction(engine::Sequence::create({
        engine::DelayTime::create(kFireWaitSeconds),
        engine::MoveBy::create(kFireCrossSeconds, {kFireTravel, 0}),
        engine::CallFuncN::create([this](engine::Node* node) { forgetFireNode(node); }),
        engine::RemoveSelf::create(),
    }));
    fireSprite = fire;
    fireLayer->addChild(fire, kFireZOrder);
}

engine::Sprite* GamePlayScene::makeFireWarning(engine::Vec2 at) {
    engine::Sprite* warning = spriteOrEmpty(kWarningImage);
    warning->setAnchorPoint(kFireAnchor);
    warning->setPosition(at);
    return warning;
}

engine::Sprite* GamePlayScene::makeFire(engine::Vec2 at) {
    engine::Sprite* fire = engine::Sprite::create();
    fire->setAnchorPoint(kFireAnchor);
    fire->setPosition(at);
    fire->runAction(engine::RepeatForever::create(engine::Animate::create(animationOfFormat(
        engine::SpriteFrameCache::shared(), kFireFrameFormat, 1, kFireFrameCount, kFireFrameSeconds))));
    return fire;
}

// Fire does not touch a big, flying, reviving or invulnerable runner, nor one in its knock-out
// somersault. The hit is the one every hazard deals: a shield takes it, else a life goes.
void GamePlayScene::hitByFire(engine::TMXTiledMap* map) {
    if (fireLayer->getChildrenCount() == 0 || player->bigFrames != 0) {
        return;
    }
    const engine::Rect target(player->getPositionX(), player->getPositionY(), kRunnerHitSide, kRunnerHitSide);
    for (engine::Node* fire : fireLayer->getChildren()) {
        const engine::Vec2 at = fire->getPosition();
        if (at.x == kFireEndX) {
            continue;
        }
        const bool touches = target.containsPoint({at.x + kFireNearPoint, at.y}) ||
                             target.containsPoint({at.x + kFireFarPoint, at.y});
        if (touches && !isInvincible && player->getActionByTag(kKnockOutTag) == nullptr && !isFlying &&
            !reviving) {
            // The hit makes the runner invulnerable, so no other fire can hit this frame; stop here,
            // for a last life lost empties the fire layer under this loop.
            hurtByTile(map);
            return;
        }
    }
}

// A fire or warning that is going forgets itself, so the members that keep the last ones created
// never point at a node that is gone.
void GamePlayScene::forgetFireNode(engine::Node* node) {
    if (fireSprite == node) {
        fireSprite = nullptr;
    }
    if (fireWarning == node) {
        fireWarning = nullptr;
    }
}

// A death or a revival clears the air: every fire and warning goes at once.
void GamePlayScene::clearFires() {
    for (engine::Node* layer : {fireLayer, warningLayer}) {
        for (engine::Node* node : layer->getChildren()) {
            forgetFireNode(node);
        }
        layer->removeAllChildren(true);
    }
}

} // namespace game
