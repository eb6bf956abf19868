#include "game/play/game_play_scene.h"
#include "game/play/motion_rules.h"

#include "game/avatar/player_sprite.h"
#include "game/core/sound_effect.h"
#include "game/play/segment_grid.h"

#include "engine/action/action.h"

namespace game {
namespace {

constexpr const char* kHurtSound = "hinderHurt.mp3";
// A hit shakes the screen for this many steps (one every other frame); more shakes longer.
constexpr int kHitShakeSteps = 10;
// A hazard knocks a flying runner out of its flight with this upward speed and a somersault; the
// somersault carries this tag and protects the runner while it plays.
constexpr float kKnockOutSpeed = 17;

} // namespace

// Only the tile at the runner's own feet is examined: a harmful tile hurts when the feet enter
// it, from any side, and a wall is a column of harmful tiles.
void GamePlayScene::meetHazardsAtFeet(engine::Vec2 tile, engine::TMXTiledMap* map) {
    if (tile.y == kOutsideRow || reviving || runOver || player->lives == 0) {
        return;
    }
    hitByFire(map);
    catchDroppedTool();
    // Both layers are tested; a hit from the first protects the runner from the second.
    for (const char* layer : {kHinderLayer, kRootLayer}) {
        const engine::TmxProperties* properties = tilePropertiesIn(map, layer, tile);
        if (properties != nullptr && properties->integer(kHarmKey) != kHarmless && !isInvincible &&
            player->getActionByTag(kKnockOutTag) == nullptr) {
            hurtByTile(map);
        }
    }
}

// A flying runner loses its flight and its power but no life; a shield takes the hit in place of
// a life; otherwise a life is lost.
void GamePlayScene::hurtByTile(engine::TMXTiledMap* map) {
    playSoundEffect(kHurtSound);
    shakeSteps = kHitShakeSteps;
    if (isFlying) {
        player->stopAllActions();
        engine::Action* somersault = player->getJump2Action();
        somersault->setTag(kKnockOutTag);
        player->playJumpAction(somersault);
        player->verticalSpeed = kKnockOutSpeed;
        player->power = 0;
        player->jumpCount = 0;
        return;
    }
    isInvincible = true;
    if (player->shieldSprite != nullptr) {
        player->protectBroken();
        return;
    }
    player->playJumpAction(player->getHurtAction());
    --player->lives;
    if (player->lives <= 0) {
        loseLastLife(map);
        player->lives = 0;
    }
}

} // namespace game
