#include "game/play/game_play_scene.h"
#include "game/play/motion_rules.h"

#include "game/avatar/player_sprite.h"
#include "game/core/comfort_settings.h"
#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"
#include "game/play/segment_grid.h"

#include "engine/action/jump_by.h"

namespace game {
namespace {

// The layers whose tiles carry the runner, in the order they are tested.
struct SurfaceLayer {
    const char* name;
    bool isRoot;
};
constexpr SurfaceLayer kSurfaceLayers[] = {{kHinderLayer, false}, {kRootLayer, true}};

// A flying runner that touches a surface bounces off it with this upward speed; more makes the
// bounce higher.
constexpr float kFlightBounceSpeed = 3;

// A big runner's landing shakes the whole layer down by kThumpDepth points and back over
// kThumpSeconds; a deeper dip reads as a heavier runner.
constexpr float kThumpDepth = -10;
constexpr float kThumpSeconds = 0.1f;
constexpr const char* kBigLandingSound = "bigLoad.ogg";

// The landing dust stands under the runner's feet, drawn above the segment's tiles; the root form
// sits a little right and higher to match the platforms' pictures.
constexpr int kEffectZOrder = 10;
constexpr engine::Vec2 kHinderDustOffset{0, -35};
constexpr engine::Vec2 kRootDustOffset{10, -31};
// The big landing's cloud is drawn with the enemies, above the dust.
constexpr int kBigLandingZOrder = 50;

// A single jump lands straight into running; more jumps, or a flight, land with the landing pose.
constexpr int kSingleJump = 1;

} // namespace

// A rising runner passes through everything; a falling one lands on the first surface of the tile
// at its feet that it would reach this frame.
bool GamePlayScene::isCanDrop(int y, engine::Vec2 tile, engine::TMXTiledMap* map) {
    if (player->verticalSpeed > 0 || tile.y == kOutsideRow) {
        return true;
    }
    // No vertical motion during a rescue.
    if (reviving) {
        return false;
    }
    // Where the feet would be after this frame's gravity.
    const int next = static_cast<int>(static_cast<float>(y) + (player->verticalSpeed - 1));
    if (isFlying && y < kLowestFlight) {
        player->verticalSpeed = 0;
        return false;
    }
    if (isBig() && y < kLowestFlight) {
        landOnBigFloor(map);
        return false;
    }
    for (const SurfaceLayer& layer : kSurfaceLayers) {
        const engine::TmxProperties* properties = tilePropertiesIn(map, layer.name, tile);
        if (properties == nullptr) {
            continue;
        }
        const int height = properties->integer(kSurfaceHeightKey);
        if (height == kNoSurface) {
            continue;
        }
        const int surface = (kBottomRow - static_cast<int>(tile.y)) * kTileSide + height;
        if (surface < next) {
            continue;
        }
        return reachSurface(map, layer.isRoot, static_cast<float>(surface));
    }
    return true;
}

void GamePlayScene::landOnBigFloor(engine::TMXTiledMap* map) {
    player->setPositionY(kLowestFlight);
    player->verticalSpeed = 0;
    if (player->jumpCount != 0) {
        playSoundEffect(kBigLandingSound);
        thump();
        playLandingAnimation();
        addLandingDust(map, false);
    }
    player->jumpCount = 0;
}

// The runner has come down onto `surface`. Always false: the runner was stopped or placed.
bool GamePlayScene::reachSurface(engine::TMXTiledMap* map, bool isRootLayer, float surface) {
    if (isFlying) {
        if (isBig()) {
            playSoundEffect(kBigLandingSound);
            thump();
        }
        player->verticalSpeed = kFlightBounceSpeed;
        engine::Sprite* cloud = getBigLoadSprite();
        cloud->setPositionX(static_cast<float>(static_cast<int>(cloud->getPositionX())) -
                            map->getPositionX());
        map->addChild(cloud, kBigLandingZOrder);
        return false;
    }
    // A big runner thumps on every frame it stands on a hinder surface, not only when it lands.
    if (!isRootLayer && isBig()) {
        playSoundEffect(kBigLandingSound);
        thump();
    }
    player->setPositionY(surface);
    player->verticalSpeed = 0;
    if (player->jumpCount != 0) {
        if (isRootLayer && isBig()) {
            playSoundEffect(kBigLandingSound);
            thump();
        }
        playLandingAnimation();
        addLandingDust(map, isRootLayer);
    }
    player->jumpCount = 0;
    return false;
}

void GamePlayScene::thump() {
    if (!comfortSettings().reduceMotion) {
        runAction(engine::JumpBy::create(kThumpSeconds, {0, 0}, kThumpDepth, 1));
    }
}

// An attack that is under way keeps playing through the landing.
void GamePlayScene::playLandingAnimation() {
    if (isAttacking) {
        return;
    }
    player->playJumpAction(player->jumpCount == kSingleJump ? player->getRunAction()
                                                            : player->getPlayerLoadAction());
}

void GamePlayScene::addLandingDust(engine::TMXTiledMap* map, bool rootForm) {
    engine::Sprite* dust = engine::Sprite::create();
    dust->setAnchorPoint({0.5f, 0});
    playOnceAndLeave(dust, getLoadAction());
    const engine::Vec2 offset = rootForm ? kRootDustOffset : kHinderDustOffset;
    dust->setPosition(player->getPosition() - map->getPosition() + offset);
    map->addChild(dust, kEffectZOrder);
}

} // namespace game
