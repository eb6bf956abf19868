#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/core/comfort_settings.h"
#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"
#include "game/hud/game_play_menu_layer.h"
#include "game/hud/tutorial_lessons.h"
#include "game/play/enemy_kinds.h"

#include "engine/action/jump_by.h"
#include "engine/action/rotate.h"
#include "engine/action/scale_to.h"
#include "engine/action/spawn.h"
#include "engine/scene/director.h"
#include "engine/ui/progress_actions.h"
#include "engine/ui/progress_timer.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace game {
namespace {

// A hit (and the start of a run) leaves the runner invulnerable for this many frames; more frames
// forgive more.
constexpr int kInvincibleFrameCount = 100;
// While invulnerable the hurt overlay's opacity climbs by this much a frame to full and falls back
// the same way; a larger step flickers faster.
constexpr int kOverlayPulseStep = 10;
constexpr int kFullOpacity = 255;

// After an attack the attack control rests for this time, shown by the cool-down sweep over its
// button; a shorter time lets the player attack more often.
constexpr float kAttackCooldownSeconds = 0.5f;
constexpr float kCooldownFull = 100;

// An attacking, flying or big runner beats an enemy whose point (its position raised by
// kFightPointHeight) lies in a zone from the runner's feet, kFightZoneHeight high and, to the right,
// kFightZoneWidth wide (kFlightZoneWidth while flying). Larger zones beat enemies from further off.
constexpr float kFightPointHeight = 50;
constexpr float kFightZoneWidth = 90;
constexpr float kFlightZoneWidth = 150;
constexpr float kFightZoneHeight = 112;
// A falling runner stomps an enemy whose point (raised by kStompPointHeight) lies in the square of
// side kStompZoneSide whose lower left is kStompZoneLeft behind and kStompZoneRise above its feet.
constexpr float kStompPointHeight = 90;
constexpr float kStompZoneLeft = 30;
constexpr float kStompZoneRise = 20;
constexpr float kStompZoneSide = 100;

// Every enemy beaten adds this much power; more fills the bar for a flight sooner.
constexpr int kPowerPerDefeat = 4;
constexpr const char* kEnemyDiedSound = "enemyDied.mp3";
// The pieces draw with the enemies, above the tiles.
constexpr int kPieceZOrder = 50;
constexpr engine::Vec2 kBodyAnchor{1, 0.2f};
constexpr engine::Vec2 kFlyingPartAnchor{1, 0};
// The pieces are thrown up to kThrowSpread points either way and fall to kPieceFallBelow under the
// segment's bottom edge. The flying part arcs kFlyingPartRise (+ up to kThrowRiseRange) high over
// kFlyingPartSeconds and spins up to kMaxSpinDegrees over kSpinSeconds; a body that is not stomped
// arcs kBodyRise (+ up to kThrowRiseRange) over kBodySeconds.
constexpr int kThrowSpread = 300;
constexpr float kPieceFallBelow = 200;
constexpr int kThrowRiseRange = 100;
constexpr float kFlyingPartRise = 350;
constexpr float kFlyingPartSeconds = 1.3f;
constexpr int kMaxSpinDegrees = 300;
constexpr float kSpinSeconds = 0.8f;
constexpr float kBodyRise = 200;
constexpr float kBodySeconds = 0.8f;
// A stomp bounces the runner up at this speed and squashes the body flat in kSquashSeconds.
constexpr float kStompBounceSpeed = 12;
constexpr float kSquashedHeight = 0.1f;
constexpr float kSquashSeconds = 0.1f;

// One throw of a piece: up to kThrowSpread either way, down below the screen, in one arc.
engine::JumpBy* throwPiece(float pieceY, float seconds, float rise) {
    const int spread = std::rand() % (2 * kThrowSpread) - kThrowSpread;
    const int extraRise = std::rand() % kThrowRiseRange;
    return engine::JumpBy::create(seconds, {static_cast<float>(spread), -pieceY - kPieceFallBelow},
                                  rise + static_cast<float>(extraRise), 1);
}

} // namespace

// The runner is invulnerable from a hit (and from the start of a run) for 100 frames, and the hurt
// overlay flickers meanwhile: its opacity climbs to full and falls back, as a triangle wave.
void GamePlayScene::countInvincibility() {
    if (isInvincible && ++invincibleFrames >= kInvincibleFrameCount) {
        isInvincible = false;
        invincibleFrames = 0;
    }
    if (!isInvincible) {
        hurtOverlay->setOpacity(0);
        return;
    }
    const int wave = kOverlayPulseStep * invincibleFrames;
    const int rise = wave % kFullOpacity;
    const bool climbing = (wave / kFullOpacity) % 2 == 0;
    hurtOverlay->setOpacity(flashOpacity(static_cast<std::uint8_t>(climbing ? rise : kFullOpacity - rise)));
}

// The attack command. The control rests for half a second after each attack, and not at all during
// the win sequence. In the tutorial run it only answers the attack lesson, which it ends, whatever
// the runner is doing then (carried back by the pet, hidden): a lesson that its own control could
// not answer would hold the game for ever.
void GamePlayScene::attack(engine::Ref* /*sender*/) {
    if (tutorialActive) {
        GamePlayMenuLayer* menu = hud();
        if (menu == nullptr || !menu->isTeacherVisible(kAttackLessonPicture)) {
            return;
        }
        menu->hideTeacher(kAttackLessonPicture);
        engine::Director::shared().resume();
    }
    if (isWon || attackCooldown->getPercentage() != 0 || !player->isVisible()) {
        return;
    }
    // The sweep shows full at once, so a second touch before the next frame finds the control resting.
    attackCooldown->setPercentage(kCooldownFull);
    attackCooldown->runAction(engine::ProgressFromTo::create(kAttackCooldownSeconds, kCooldownFull, 0));
    attackButton->setVisible(false);
    attackButtonLocked->setVisible(true);
    if (runOver || reviving || isFlying) {
        return;
    }
    player->playJumpAction(player->getAttAction());
}

// Enemies touched by an attacking, flying or big runner are beaten, and so is one a falling runner
// lands on. Nothing is beaten during a rescue, the win sequence or after the run.
void GamePlayScene::defeatTouchedEnemies() {
    if (reviving || runOver) {
        return;
    }
    const bool fighting = isAttacking || isFlying || isBig();
    const engine::Vec2 feet = player->getPosition();
    const engine::Rect zone =
        fighting
            ? engine::Rect(feet.x, feet.y, isFlying ? kFlightZoneWidth : kFightZoneWidth, kFightZoneHeight)
            : engine::Rect(feet.x - kStompZoneLeft, feet.y + kStompZoneRise, kStompZoneSide, kStompZoneSide);
    const float pointHeight = fighting ? kFightPointHeight : kStompPointHeight;
    // A defeat replaces the enemy by its pieces: the walk over the children goes on with the next one.
    for (const auto& segment : std::vector(segments)) {
        const auto& children = segment->getChildren();
        for (std::size_t i = 0; i < children.size();) {
            engine::Node* child = children[i];
            const engine::Vec2 point =
                child->getPosition() + engine::Vec2(segment->getPositionX(), pointHeight);
            // A stomp bounces the runner up, so the next enemy of the same frame is not stomped too.
            const bool falling = player->jumpCount != 0 && player->verticalSpeed < 0;
            if (enemyKindOf(child->getTag()) != nullptr && (fighting || falling) &&
                zone.containsPoint(point)) {
                defeatEnemy(segment.get(), child, !fighting);
                continue;
            }
            ++i;
        }
    }
}

void GamePlayScene::defeatEnemy(engine::TMXTiledMap* segment, engine::Node* enemy, bool stomped) {
    const EnemyKind& kind = *enemyKindOf(enemy->getTag());
    maybeDropTool();
    playSoundEffect(kEnemyDiedSound);
    player->power += kPowerPerDefeat;
    ++player->killCount;
    ++(player->*kind.killCounter);

    const engine::Vec2 at = enemy->getPosition();
    engine::Sprite* body = spriteOrEmpty(ResourceCatalogue[kind.bodyPiece]);
    engine::Sprite* flyingPart = spriteOrEmpty(ResourceCatalogue[kind.flyingPiece]);
    body->setPosition(at);
    flyingPart->setPosition(at);
    segment->removeChild(enemy, true);
    segment->addChild(body, kPieceZOrder);
    segment->addChild(flyingPart, kPieceZOrder);
    body->setAnchorPoint(kBodyAnchor);
    flyingPart->setAnchorPoint(kFlyingPartAnchor);

    engine::JumpBy* flight = throwPiece(at.y, kFlyingPartSeconds, kFlyingPartRise);
    const int spin = std::rand() % kMaxSpinDegrees;
    // The thrown pieces end below the screen and leave there; a squashed body stays where it lies.
    playOnceAndLeave(flyingPart, engine::Spawn::create(flight, engine::RotateBy::create(
                                                                   kSpinSeconds, static_cast<float>(spin))));

    if (stomped) {
        player->playJumpAction(player->getJumpAction());
        player->verticalSpeed = kStompBounceSpeed;
        player->jumpCount = 1;
        body->runAction(engine::ScaleTo::create(kSquashSeconds, 1, kSquashedHeight));
    } else {
        playOnceAndLeave(body, throwPiece(at.y, kBodySeconds, kBodyRise));
    }
}

} // namespace game
