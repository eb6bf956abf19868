#include "game/play/game_play_scene.h"
#include "game/play/motion_rules.h"
#include "game/play/runner_fall.h"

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

FeetTile GamePlayScene::feetTileIn(engine::TMXTiledMap* map, engine::Vec2 tile) const {
    FeetTile feet;
    feet.outside = tile.y == kOutsideRow;
    if (feet.outside) {
        return feet;
    }
    feet.row = static_cast<int>(tile.y);
    for (std::size_t layer = 0; layer < std::size(kSurfaceLayers); ++layer) {
        const engine::TmxProperties* properties = tilePropertiesIn(map, kSurfaceLayers[layer].name, tile);
        feet.surfaceHeights[layer] =
            properties == nullptr ? kNoSurface : properties->integer(kSurfaceHeightKey);
        feet.harmful = feet.harmful || (properties != nullptr && properties->integer(kHarmKey) != kHarmless);
    }
    return feet;
}

void GamePlayScene::landingEffects(const Fall& fall, engine::TMXTiledMap* map) {
    const bool rootLayer = fall.layer >= 0 && kSurfaceLayers[fall.layer].isRoot;
    switch (fall.kind) {
    case Fall::Kind::Moved:
    case Fall::Kind::Held:
        return;
    case Fall::Kind::BigFloor:
        if (player->jumpCount != 0) {
            playSoundEffect(kBigLandingSound);
            thump();
            playLandingAnimation();
            addLandingDust(map, false);
        }
        player->jumpCount = 0;
        return;
    case Fall::Kind::Bounced: {
        if (isBig()) {
            playSoundEffect(kBigLandingSound);
            thump();
        }
        engine::Sprite* cloud = getBigLoadSprite();
        cloud->setPositionX(static_cast<float>(static_cast<int>(cloud->getPositionX())) -
                            map->getPositionX());
        map->addChild(cloud, kBigLandingZOrder);
        return;
    }
    case Fall::Kind::Landed:
        // A big runner thumps on every frame it stands on a hinder surface, not only when it lands.
        if (!rootLayer && isBig()) {
            playSoundEffect(kBigLandingSound);
            thump();
        }
        if (player->jumpCount != 0) {
            if (rootLayer && isBig()) {
                playSoundEffect(kBigLandingSound);
                thump();
            }
            playLandingAnimation();
            addLandingDust(map, rootLayer);
        }
        player->jumpCount = 0;
        return;
    }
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
