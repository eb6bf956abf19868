#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/core/node_helpers.h"
#include "game/play/enemy_kinds.h"

#include "engine/action/action_instant.h"
#include "engine/action/call_func.h"
#include "engine/action/fade.h"
#include "engine/action/repeat.h"
#include "engine/action/sequence.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/sprite_frame_cache.h"

#include <vector>

namespace game {
namespace {

// A strike lands at this height above the enemy's position. Raising it makes strikes pass over a
// runner on the ground.
constexpr float kStrikeHeight = 40;
// The runner is reached by a strike landing in this rectangle, measured from its feet: 50 points
// either side of its x and 80 points up. A larger rectangle makes strikes harder to escape.
constexpr float kStrikeReachLeft = 50;
constexpr float kStrikeReachWidth = 100;
constexpr float kStrikeReachHeight = 80;

// At the end of a run the pet and the enemies fade away over this time; longer lingers.
constexpr float kEndFadeSeconds = 2;

bool isEnemy(const engine::Node* node) {
    return enemyKindOf(node->getTag()) != nullptr;
}

} // namespace

// An enemy of `kind` standing at (x, y) in its segment, tagged with its kind. An unknown kind, or a
// frame the sheets lack, still gives an (empty) sprite so the segment keeps its count of enemies.
engine::Sprite* GamePlayScene::getEnemySprite(int x, int y, int kind) {
    engine::Sprite* enemy = nullptr;
    if (const EnemyKind* look = enemyKindOf(kind)) {
        enemy = engine::Sprite::createWithSpriteFrameName(ResourceCatalogue[look->standingFrame]);
        if (enemy == nullptr) {
            enemy = engine::Sprite::create();
        }
        enemy->setAnchorPoint(look->anchor);
    } else {
        enemy = engine::Sprite::create();
    }
    enemy->setPosition(static_cast<float>(x), static_cast<float>(y));
    enemy->setTag(kind);
    return enemy;
}

// The wind-up, the strike itself, the follow-through, over and over. An unknown kind gets a loop
// that only strikes, so that it still counts as striking.
engine::Action* GamePlayScene::getEnemyStrikeAction(int kind) {
    engine::CallFuncN* strike =
        engine::CallFuncN::create([this](engine::Node* enemy) { enemyStrikeLands(enemy); });
    engine::Sequence* cycle = nullptr;
    if (const EnemyKind* look = enemyKindOf(kind)) {
        const engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
        cycle = engine::Sequence::create(
            engine::Animate::create(animationOfRun(frames, look->windUp, look->windUpSeconds)), strike,
            engine::Animate::create(animationOfRun(frames, look->followThrough, look->followThroughSeconds)));
    } else {
        cycle = engine::Sequence::create(strike);
    }
    engine::Action* loop = engine::RepeatForever::create(cycle);
    loop->setTag(kEnemyStrikeTag);
    return loop;
}

// Enemies start striking as they come near the runner, each kind at its own distance, and keep
// striking after the runner has passed them.
void GamePlayScene::triggerEnemyStrikes() {
    for (const auto& segment : segments) {
        const float segmentX = segment->getPositionX();
        for (engine::Node* child : segment->getChildren()) {
            const EnemyKind* kind = enemyKindOf(child->getTag());
            if (kind != nullptr && child->getPositionX() + segmentX < kind->strikeBelowX &&
                child->getActionByTag(kEnemyStrikeTag) == nullptr) {
                child->runAction(getEnemyStrikeAction(kind->tag));
            }
        }
    }
}

// A strike passes over an attacking, big or hidden runner. One that reaches it costs a flight, a
// shield or a life, as a harmful tile does, unless the runner is still invulnerable or somersaults.
// Like every other hazard it stops once the win starts (and during a rescue or revival): a won run
// must stay won, and a hurt animation would cut the dash short.
void GamePlayScene::enemyStrikeLands(engine::Node* enemy) {
    if (isAttacking || runOver || isWon || reviving || isBig() || !player->isVisible()) {
        return;
    }
    auto* segment = dynamic_cast<engine::TMXTiledMap*>(enemy->getParent());
    const EnemyKind* kind = enemyKindOf(enemy->getTag());
    if (segment == nullptr || kind == nullptr) {
        return;
    }
    const engine::Vec2 strikeAt =
        enemy->getPosition() + engine::Vec2(segment->getPositionX() + kind->strikeShiftX, kStrikeHeight);
    const engine::Rect reach(player->getPositionX() - kStrikeReachLeft, player->getPositionY(),
                             kStrikeReachWidth, kStrikeReachHeight);
    if (reach.containsPoint(strikeAt) && !isInvincible && player->getActionByTag(kKnockOutTag) == nullptr) {
        hurtByTile(segment);
    }
}

// The pet and every enemy still standing fade out and remove themselves; the pieces of beaten
// enemies stay where they fell.
void GamePlayScene::removeAllEnemy() {
    const auto fadeAway = [] {
        return engine::Sequence::create(engine::FadeOut::create(kEndFadeSeconds),
                                        engine::RemoveSelf::create());
    };
    if (player->petSprite != nullptr) {
        player->petSprite->runAction(fadeAway());
    }
    for (engine::Node* child : getChildren()) {
        if (child->getTag() != kSegmentTag) {
            continue;
        }
        for (engine::Node* enemy : child->getChildren()) {
            if (isEnemy(enemy)) {
                enemy->runAction(fadeAway());
            }
        }
    }
}

} // namespace game
