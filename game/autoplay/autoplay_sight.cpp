#include "game/autoplay/autoplay_sight.h"

#include "game/avatar/player_sprite.h"
#include "game/data/stage_tasks.h"
#include "game/play/enemy_kinds.h"
#include "game/play/game_play_scene.h"
#include "game/play/segment_grid.h"

#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/tilemap/tmx_tiled_map.h"
#include "engine/ui/progress_timer.h"

#include <cmath>

namespace game {
namespace {

// The screen the player sees, in the play layer's points.
const engine::Rect kScreen(0, 0, 800, 480);
// A hit leaves the runner safe for about this many frames, while the overlay flickers; the flicker
// dims to nothing for a frame now and then, so it counts as gone only once it has stayed away
// longer than kOverlayGapFrames. The bot leaves itself kSafetyFrames to spare.
constexpr int kInvulnerableFrames = 100;
constexpr int kOverlayGapFrames = 3;
constexpr int kSafetyFrames = 4;
// The fire stands at the screen's right edge, at the height of its warning.
constexpr float kFireStartX = 800;
constexpr float kFramesPerSecond = 60;
constexpr int kFullBar = 100;

bool showsOnScreen(engine::Rect box) {
    return box.maxX() > kScreen.minX() && box.minX() < kScreen.maxX() && box.maxY() > kScreen.minY() &&
           box.minY() < kScreen.maxY();
}

engine::Rect movedBy(engine::Rect box, engine::Vec2 by) {
    return {box.origin.x + by.x, box.origin.y + by.y, box.size.width, box.size.height};
}

// Where in its swing the picture `frame` stands: the frames of the swing before it, or -1 when it
// is no picture of the swing (or the first where the enemy also stands in it).
int swingFramesBefore(const EnemyKind& kind, const engine::SpriteFrame* frame) {
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::shared();
    const float windUp = static_cast<float>(kind.windUp.length) * kind.windUpSeconds;
    // The first picture of the swing tells only where the enemy's standing picture is another one.
    const int firstTold = kind.standingFrame == kind.windUp.first ? 2 : 1;
    for (int n = firstTold; n <= kind.windUp.length; ++n) {
        if (cache.getSpriteFrameByName(kind.windUp.frame(n)) == frame) {
            return framesInto(static_cast<float>(n - 1) * kind.windUpSeconds);
        }
    }
    for (int n = 1; n <= kind.followThrough.length; ++n) {
        if (cache.getSpriteFrameByName(kind.followThrough.frame(n)) == frame &&
            kind.followThrough.first + n - 1 >= kind.windUp.end()) {
            return framesInto(windUp + static_cast<float>(n - 1) * kind.followThroughSeconds);
        }
    }
    return -1;
}

// An enemy is seen once any part of it shows. Its swing is told by its pictures: a new picture of
// the swing says where the swing stands; between changes the bot counts the frames.
void lookAtEnemies(const GamePlayScene& play, const RunSight* previous, RunSight& sight) {
    for (const auto& segment : play.run().segments) {
        const engine::Vec2 segmentAt = segment->getPosition();
        for (const engine::Node* child : segment->getChildren()) {
            const EnemyKind* kind = enemyKindOf(child->getTag());
            if (kind == nullptr || !child->isVisible() ||
                !showsOnScreen(movedBy(child->getBoundingBox(), segmentAt))) {
                continue;
            }
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            const engine::SpriteFrame* picture = sprite != nullptr ? sprite->getSpriteFrame() : nullptr;
            RunSight::Enemy enemy{child->getPosition() + engine::Vec2(segmentAt.x, 0), child->getTag(), child,
                                  -1, picture};
            const RunSight::Enemy* before = nullptr;
            if (previous != nullptr) {
                for (const RunSight::Enemy& seen : previous->enemies) {
                    before = seen.node == child ? &seen : before;
                }
            }
            if (before != nullptr && before->picture == picture) {
                enemy.swingingFor = before->swingingFor >= 0 ? before->swingingFor + 1 : -1;
            } else {
                const int into = swingFramesBefore(*kind, picture);
                // Back to the first picture after a swing: a new swing begins.
                enemy.swingingFor =
                    into >= 0 ? into : (before != nullptr && before->swingingFor >= 0 ? 0 : -1);
            }
            sight.enemies.push_back(enemy);
        }
    }
}

// A fire is known from the frame its warning shows at the left edge: it will come from the right
// edge at the warning's height. Once the fire itself shows, it is known by where it stands: it only
// moves left, by the same step every frame.
void lookAtFires(const GamePlayScene& play, const RunSight* previous, RunSight& sight) {
    if (play.run().fireLayer != nullptr) {
        for (const engine::Node* fire : play.run().fireLayer->getChildren()) {
            if (fire->getPositionX() >= kScreen.maxX()) {
                continue;
            }
            RunSight::Fire seen{fire->getPosition(), 0, 0, nullptr};
            if (previous != nullptr) {
                for (const RunSight::Fire& before : previous->fires) {
                    if (std::fabs(before.at.y - seen.at.y) < 0.5f && before.at.x >= seen.at.x &&
                        before.at.x - seen.at.x < 100) {
                        seen.speed = before.at.x - seen.at.x;
                        break;
                    }
                }
            }
            sight.fires.push_back(seen);
        }
    }
    if (play.run().warningLayer == nullptr) {
        return;
    }
    for (const engine::Node* warning : play.run().warningLayer->getChildren()) {
        const RunSight::Fire* before = nullptr;
        if (previous != nullptr) {
            for (const RunSight::Fire& known : previous->fires) {
                before = known.warning == warning ? &known : before;
            }
        }
        if (before == nullptr && !warning->isVisible()) {
            continue;
        }
        const float y = warning->getPositionY();
        bool fireShows = false;
        for (const RunSight::Fire& fire : sight.fires) {
            fireShows = fireShows || (fire.warning == nullptr && std::fabs(fire.at.y - y) < 0.5f);
        }
        if (!fireShows) {
            sight.fires.push_back({{kFireStartX, y}, 0, before != nullptr ? before->waited + 1 : 0, warning});
        }
    }
}

// The overlay flickers while the runner cannot be hurt; the bot counts from the frame it began.
void lookAtOverlay(const GamePlayScene& play, const RunSight* previous, RunSight& sight) {
    const bool shows = play.run().hurtOverlay != nullptr && play.run().hurtOverlay->isVisible() &&
                       play.run().hurtOverlay->getOpacity() > 0;
    const int before = previous != nullptr ? previous->overlayFor : -1;
    if (shows) {
        sight.overlayFor = before >= 0 ? before + 1 : 1;
        sight.overlaySeenAgo = 0;
    } else if (before >= 0 && previous->overlaySeenAgo < kOverlayGapFrames) {
        sight.overlayFor = before + 1;
        sight.overlaySeenAgo = previous->overlaySeenAgo + 1;
    }
    if (sight.overlayFor >= 0) {
        sight.invulnerableFrames = std::max(0, kInvulnerableFrames - sight.overlayFor - kSafetyFrames);
    }
}

} // namespace

int framesInto(float seconds) {
    // A step's time is a float sum: a hair past a whole frame is that frame.
    constexpr float kHair = 1e-3f;
    return static_cast<int>(std::ceil(seconds * kFramesPerSecond - kHair));
}

RunSight lookAtRun(const GamePlayScene& play, const RunSight* previous) {
    RunSight sight;
    const PlayerSprite& runner = *play.run().player;
    sight.runner = runner.getPosition();
    sight.verticalSpeed = runner.verticalSpeed;
    sight.jumpCount = runner.jumpCount;
    // The power bar as drawn; it eases up behind the power itself, so a full-looking bar is full. A
    // flight goes on while its bar drains, and every wing beat with it.
    sight.power =
        play.run().isFlying
            ? kFullBar
            : static_cast<int>(play.run().powerBar != nullptr ? play.run().powerBar->getPercentage() : 0);
    sight.lives = runner.lives;
    sight.big = play.isBig();
    sight.flying = play.run().isFlying;
    sight.attacking = play.run().isAttacking;
    sight.attackReady =
        play.run().attackCooldown != nullptr && play.run().attackCooldown->getPercentage() == 0;
    sight.reviving = play.run().reviving;
    sight.over = play.run().runOver;
    sight.won = play.run().isWon;
    sight.shielded = runner.shieldSprite != nullptr;
    sight.hasPet = runner.petSprite != nullptr && runner.petSprite->isVisible();
    sight.goldGoal = stageTaskFor(play.run().stageIndex).type == GoalType::Gold;
    sight.tutorial = play.run().tutorialActive;
    sight.shake = play.run().shakeSteps;
    sight.scrollSpeed = play.run().scrollSpeed;
    sight.speedChange = previous != nullptr ? play.run().scrollSpeed - previous->scrollSpeed : 0;
    // A segment is seen whole once any of it shows.
    for (const auto& segment : play.run().segments) {
        const float left = segment->getPositionX();
        if (left < kScreen.maxX() && left + kSegmentWidth > kScreen.minX()) {
            sight.segments.push_back(segment.get());
        }
    }
    lookAtEnemies(play, previous, sight);
    lookAtFires(play, previous, sight);
    lookAtOverlay(play, previous, sight);
    return sight;
}

} // namespace game
