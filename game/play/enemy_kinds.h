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

inline constexpr EnemyKind kEnemyKindTable[] = {
    {50,
     kCatalogueEnemy1Attack.first,
     {0.8f, 0.2f},
     427,
     {kCatalogueEnemy1Attack.first, 4},
     0.05f,
     {kCatalogueEnemy1Attack.first + 4, 3},
     0.1f,
     -100,
     kCatalogueEnemy1Hurt.first,
     kCatalogueEnemy1Hurt.first + 1,
     &PlayerSprite::enemy1Kills},
    {51,
     kCatalogueEnemy2Attack.first + 6,
     {0.6f, 0.12f},
     420,
     {kCatalogueEnemy2Attack.first, 4},
     0.07f,
     {kCatalogueEnemy2Attack.first + 3, 3},
     0.1f,
     -70,
     kCatalogueEnemy2Hurt.first + 1,
     kCatalogueEnemy2Hurt.first,
     &PlayerSprite::enemy2Kills},
    {52,
     kCatalogueEnemy3Attack.first,
     {0.7f, 0.32f},
     650,
     {kCatalogueEnemy3Attack.first, 7},
     0.1f,
     {kCatalogueEnemy3Attack.first + 7, 1},
     0.1f,
     -100,
     kCatalogueEnemy3Hurt.first,
     kCatalogueEnemy3Hurt.first + 2,
     &PlayerSprite::enemy3Kills},
};

// The kind an enemy's tag names, or null for any other tag.
constexpr const EnemyKind* enemyKindOf(int tag) {
    return tag >= kFirstEnemyTag && tag <= kLastEnemyTag ? &kEnemyKindTable[tag - kFirstEnemyTag] : nullptr;
}

} // namespace game
