#pragma once

#include "game/avatar/player_sprite.h"
#include "game/data/resource_catalogue.h"

#include "engine/base/geometry.h"

namespace game {

// What sets the three kinds of enemy apart. An enemy is a sprite in its map segment whose tag is
// its kind (50, 51 or 52).
struct EnemyKind {
    int tag;
    // The frame it stands in before it strikes (an entry of the resource catalogue), and the point of
    // that picture that stands on the enemy's position.
    int standingFrame;
    engine::Vec2 anchor;
    // It starts striking once its x on the screen is below this; a larger value starts it earlier.
    float strikeBelowX;
    // The strike: the wind-up, the moment it lands, then the follow-through. Longer frame times make
    // the enemy strike less often.
    CatalogueRun windUp;
    float windUpSeconds;
    CatalogueRun followThrough;
    float followThroughSeconds;
    // Where the strike lands, this many points along x from the enemy's position (negative is towards
    // the runner, which comes from the left).
    float strikeShiftX;
    // The two pieces a defeated enemy breaks into (catalogue entries): the body and a flying part.
    int bodyPiece;
    int flyingPiece;
    // The runner's count of defeats of this kind.
    int PlayerSprite::*killCounter;
};

inline constexpr int kFirstEnemyTag = 50;
inline constexpr int kLastEnemyTag = 52;
// An enemy's strike loop carries this tag; an enemy that runs it has started striking and never
// stops.
inline constexpr int kEnemyStrikeTag = 17;

inline constexpr EnemyKind kEnemyKindTable[] = {
    {
        .tag = 50,
        .standingFrame = kCatalogueEnemy1Attack.first, // "enemy_att1.png"
        .anchor = {0.8f, 0.2f},
        .strikeBelowX = 427,
        .windUp = {kCatalogueEnemy1Attack.first, 4}, // "enemy_att1.png" … "enemy_att4.png"
        .windUpSeconds = 0.05f,
        .followThrough = {kCatalogueEnemy1Attack.first + 4, 3}, // "enemy_att5.png" … "enemy_att7.png"
        .followThroughSeconds = 0.1f,
        .strikeShiftX = -100,
        .bodyPiece = kCatalogueEnemy1Hurt.first,       // "enemy1_hurt1.png"
        .flyingPiece = kCatalogueEnemy1Hurt.first + 1, // "enemy1_hurt2.png"
        .killCounter = &PlayerSprite::enemy1Kills,
    },
    {
        .tag = 51,
        .standingFrame = kCatalogueEnemy2Attack.first + 6, // "enemy2_att7.png"
        .anchor = {0.6f, 0.12f},
        .strikeBelowX = 420,
        .windUp = {kCatalogueEnemy2Attack.first, 4}, // "enemy2_att1.png" … "enemy2_att4.png"
        .windUpSeconds = 0.07f,
        .followThrough = {kCatalogueEnemy2Attack.first + 3, 3}, // "enemy2_att4.png" … "enemy2_att6.png"
        .followThroughSeconds = 0.1f,
        .strikeShiftX = -70,
        .bodyPiece = kCatalogueEnemy2Hurt.first + 1, // "enemy2_hurt2.png"
        .flyingPiece = kCatalogueEnemy2Hurt.first,   // "enemy2_hurt1.png"
        .killCounter = &PlayerSprite::enemy2Kills,
    },
    {
        .tag = 52,
        .standingFrame = kCatalogueEnemy3Attack.first, // "enemy3_att1.png"
        .anchor = {0.7f, 0.32f},
        .strikeBelowX = 650,
        .windUp = {kCatalogueEnemy3Attack.first, 7}, // "enemy3_att1.png" … "enemy3_att7.png"
        .windUpSeconds = 0.1f,
        .followThrough = {kCatalogueEnemy3Attack.first + 7, 1}, // "enemy3_att8.png"
        .followThroughSeconds = 0.1f,
        .strikeShiftX = -100,
        .bodyPiece = kCatalogueEnemy3Hurt.first,       // "enemy3_hurt1.png"
        .flyingPiece = kCatalogueEnemy3Hurt.first + 2, // "enemy3_hurt3.png"
        .killCounter = &PlayerSprite::enemy3Kills,
    },
};

// enemyKindOf finds a kind by its place in the table: row i holds the kind tagged 50 + i.
constexpr bool eachRowHoldsTheKindOfItsPlace() {
    int row = 0;
    for (const EnemyKind& kind : kEnemyKindTable) {
        if (kind.tag != kFirstEnemyTag + row++) {
            return false;
        }
    }
    return row == kLastEnemyTag - kFirstEnemyTag + 1;
}
static_assert(eachRowHoldsTheKindOfItsPlace());

// The kind an enemy's tag names, or null for any other tag.
constexpr const EnemyKind* enemyKindOf(int tag) {
    return tag >= kFirstEnemyTag && tag <= kLastEnemyTag ? &kEnemyKindTable[tag - kFirstEnemyTag] : nullptr;
}

} // namespace game
