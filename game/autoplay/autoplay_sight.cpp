#include "game/autoplay/autoplay_sight.h"

#include "game/avatar/player_sprite.h"
#include "game/play/enemy_kinds.h"
#include "game/play/game_play_scene.h"

#include "engine/tilemap/tmx_tiled_map.h"
#include "engine/ui/progress_timer.h"

#include <cmath>

namespace game {
namespace {

// A hit leaves the runner safe for this many frames (the overlay flickers meanwhile).
constexpr int kInvulnerableFrames = 100;

// An enemy swinging its strike is seen from the frame it starts; how long it has swung tells when
// its next blow lands.
void lookAtEnemies(const GamePlayScene& play, const RunSight* previous, RunSight& sight) {
    for (const auto& segment : play.run().segments) {
        const float segmentX = segment->getPositionX();
        for (const engine::Node* child : segment->getChildren()) {
            if (enemyKindOf(child->getTag()) == nullptr) {
                continue;
            }
            RunSight::Enemy enemy{child->getPosition() + engine::Vec2(segmentX, 0), child->getTag(), child,
                                  -1};
            if (child->getActionByTag(kEnemyStrikeTag) != nullptr) {
                enemy.swingingFor = 0;
                if (previous != nullptr) {
                    for (const RunSight::Enemy& before : previous->enemies) {
                        if (before.node == child && before.swingingFor >= 0) {
                            enemy.swingingFor = before.swingingFor + 1;
                        }
                    }
                }
            }
            sight.enemies.push_back(enemy);
        }
    }
}

// A fire is known again by where it stands: it only moves left, by the same step every frame.
void lookAtFires(const GamePlayScene& play, const RunSight* previous, RunSight& sight) {
    if (play.run().fireLayer == nullptr) {
        return;
    }
    for (const engine::Node* fire : play.run().fireLayer->getChildren()) {
        RunSight::Fire seen{fire->getPosition(), 0, 0};
        if (previous != nullptr) {
            for (const RunSight::Fire& before : previous->fires) {
                if (std::fabs(before.at.y - seen.at.y) < 0.5f && before.at.x >= seen.at.x &&
                    before.at.x - seen.at.x < 100) {
                    seen.speed = before.at.x - seen.at.x;
                    seen.waited = seen.speed == 0 ? before.waited + 1 : before.waited;
                    break;
                }
            }
        }
        sight.fires.push_back(seen);
    }
}

} // namespace

RunSight lookAtRun(const GamePlayScene& play, const RunSight* previous) {
    RunSight sight;
    const PlayerSprite& runner = *play.run().player;
    sight.runner = runner.getPosition();
    sight.verticalSpeed = runner.verticalSpeed;
    sight.jumpCount = runner.jumpCount;
    sight.power = runner.power;
    sight.lives = runner.lives;
    sight.big = play.isBig();
    sight.flying = play.run().isFlying;
    sight.attacking = play.run().isAttacking;
    sight.attackReady =
        play.run().attackCooldown != nullptr && play.run().attackCooldown->getPercentage() == 0;
    sight.reviving = play.run().reviving;
    sight.over = play.run().runOver;
    sight.won = play.run().isWon;
    sight.invulnerableFrames =
        play.run().isInvincible ? kInvulnerableFrames - play.run().invincibleFrames : 0;
    sight.scrollSpeed = play.run().scrollSpeed;
    sight.speedChange = previous != nullptr ? play.run().scrollSpeed - previous->scrollSpeed : 0;
    for (const auto& segment : play.run().segments) {
        sight.segments.push_back(segment.get());
    }
    lookAtEnemies(play, previous, sight);
    lookAtFires(play, previous, sight);
    return sight;
}

} // namespace game
