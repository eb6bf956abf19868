// Fireworks over a won board: a timer draws a chance every 0.1 s, and each success sends up one
// firework from the bottom edge, up to kFireworkCount in all. Each firework plays once and removes
// itself when its last frame has shown, so none is left behind.

#include "game/hud/game_play_menu_layer.h"

#include "game/core/node_helpers.h"

#include "engine/action/action_instant.h"
#include "engine/action/sequence.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_batch_node.h"
#include "engine/sprite/sprite_frame_cache.h"

#include <algorithm>
#include <cstdlib>

namespace game {
namespace {

constexpr const char* kFireworkTimer = "addFireWork";
// A chance every kFireworkSeconds, one in kFireworkOdds: about two fireworks a second. Smaller odds
// or a shorter interval make the show busier.
constexpr float kFireworkSeconds = 0.1f;
constexpr int kFireworkOdds = 5;
// Fireworks start with their lower left corner along the bottom edge: x from kFireworkLeft over
// kFireworkSpread points, y down to kFireworkDepth - 1 below the screen.
constexpr int kFireworkLeft = 50;
constexpr int kFireworkSpread = 700;
constexpr int kFireworkDepth = 100;
// The burst: 19 frames of "firework.plist", each shown kFireworkFrameSeconds.
constexpr const char* kFireworkFrameFormat = "firework (%d).png";
constexpr int kFireworkFrameCount = 19;
constexpr float kFireworkFrameSeconds = 0.07f;
// The batch is raised over the result board when the show starts.
constexpr int kFireworkZOrder = 500;

} // namespace

void GamePlayMenuLayer::startFireworks() {
    schedule(kFireworkTimer, kFireworkSeconds, [this](float dt) { addFireWork(dt); });
}

void GamePlayMenuLayer::addFireWork(float /*dt*/) {
    if (std::rand() % kFireworkOdds != 0) {
        return;
    }
    --fireworksLeft;
    if (fireworksLeft < 0) {
        return;
    }
    const int x = std::rand() % kFireworkSpread + kFireworkLeft;
    const int y = -(std::rand() % kFireworkDepth);
    // The batch brings the firework sheet the first time it is needed. Without the sheet there is
    // nothing to show; the frame cache has said which frame is missing.
    engine::SpriteBatchNode* batch = fireworks();
    engine::Sprite* firework = engine::Sprite::createWithSpriteFrameName("firework (1).png");
    if (firework == nullptr) {
        return;
    }
    firework->setAnchorPoint({0, 0});
    firework->setPosition(static_cast<float>(x), static_cast<float>(y));
    firework->runAction(engine::Sequence::create({
        engine::Animate::create(animationOfFormat(engine::SpriteFrameCache::shared(), kFireworkFrameFormat, 1,
                                                  kFireworkFrameCount, kFireworkFrameSeconds)),
        engine::RemoveSelf::create(),
    }));
    reorderChild(batch, kFireworkZOrder);
    batch->addChild(firework);
}

int GamePlayMenuLayer::fireworksLaunched() const {
    return kFireworkCount - std::max(fireworksLeft, 0);
}

int GamePlayMenuLayer::fireworksLive() const {
    return fireworkBatch == nullptr ? 0 : static_cast<int>(fireworkBatch->getChildren().size());
}

} // namespace game
