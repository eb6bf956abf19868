#include "game/play/game_play_scene.h"

#include "game/play/node_helpers.h"

#include "engine/action/repeat.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/sprite_frame_cache.h"

namespace game {
namespace {

// The power glow's frames and the time each shows; a longer time makes it shimmer slower.
constexpr float kPowerGlowFrameSeconds = 0.07f;
// The glow's animation carries this tag.
constexpr int kPowerGlowAnimationTag = 8;

} // namespace

// The fire chance of the frame: now and then, more often in later stages, a fire is thrown.
void GamePlayScene::maybeAddFire() {}

// A fire warning at the left edge and a fire sweeping in from the right at the runner's height.
void GamePlayScene::addFire() {}

// The power bar follows the runner's power, and drains while it flies.
void GamePlayScene::refreshPowerBar() {}

// The tremor of a big runner's steps.
void GamePlayScene::createRootSprite(float /*dt*/) {}

engine::Sprite* GamePlayScene::getPowerSprite() {
    engine::Sprite* glow = engine::Sprite::create();
    engine::Action* shimmer = engine::RepeatForever::create(engine::Animate::create(
        animationOfRun(engine::SpriteFrameCache::shared(), kCataloguePower, kPowerGlowFrameSeconds)));
    shimmer->setTag(kPowerGlowAnimationTag);
    glow->runAction(shimmer);
    return glow;
}

} // namespace game
