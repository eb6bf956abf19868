#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/core/node_helpers.h"

#include "engine/action/repeat.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/sprite_frame_cache.h"

namespace game {
namespace {

// The power glow's frames and the time each shows; a longer time makes it shimmer slower.
constexpr float kPowerGlowFrameSeconds = 0.07f;
// The glow's animation carries this tag.
constexpr int kPowerGlowAnimationTag = 8;

// The small effects of the runner's jumps and landings, each played once; a longer frame time
// makes the effect linger.
constexpr float kJumpLightFrameSeconds = 0.1f;
constexpr float kLandingDustFrameSeconds = 0.1f;
constexpr float kBigLandingFrameSeconds = 0.1f;
// The big landing's cloud hangs this far below the runner's feet, its right edge at the runner.
constexpr float kBigLandingDrop = 25;

} // namespace

// The small effects of the run. Fire lives in play_fire.cpp, the power bar in play_power.cpp and a
// big runner's tremor in play_roots.cpp.

// The flash under the runner's feet at a jump.
engine::FiniteTimeAction* GamePlayScene::getJumpLightAction() {
    return engine::Animate::create(
        animationOfRun(engine::SpriteFrameCache::shared(), kCatalogueJumpLight, kJumpLightFrameSeconds));
}

// The dust of a landing.
engine::FiniteTimeAction* GamePlayScene::getLoadAction() {
    return engine::Animate::create(
        animationOfRun(engine::SpriteFrameCache::shared(), kCatalogueLandingDust, kLandingDustFrameSeconds));
}

// The cloud a flying runner raises when it bounces off a surface. The caller places it in its
// segment, drawn with the enemies (z-order 50); it leaves once it has played.
engine::Sprite* GamePlayScene::getBigLoadSprite() {
    engine::Sprite* cloud = engine::Sprite::create();
    cloud->setPosition(player->getPosition() - engine::Vec2(0, kBigLandingDrop));
    cloud->setAnchorPoint({1, 0});
    playOnceAndLeave(cloud,
                     engine::Animate::create(animationOfRun(engine::SpriteFrameCache::shared(),
                                                            kCatalogueBigLoad, kBigLandingFrameSeconds)));
    return cloud;
}

engine::Sprite* GamePlayScene::getPowerSprite() {
    engine::Sprite* glow = engine::Sprite::create();
    engine::Action* shimmer = engine::RepeatForever::create(engine::Animate::create(
        animationOfRun(engine::SpriteFrameCache::shared(), kCataloguePower, kPowerGlowFrameSeconds)));
    shimmer->setTag(kPowerGlowAnimationTag);
    glow->runAction(shimmer);
    return glow;
}

} // namespace game
