#include "game/play/game_play_scene.h"

#include "game/data/resource_catalogue.h"

#include "engine/sprite/sprite.h"

#include <iterator>

namespace game {
namespace {

struct EnemyLook {
    CatalogueRun frames;
    int firstFrame;
    engine::Vec2 anchor;
};

// How each kind of enemy (50, 51, 52) stands in its segment before it strikes: a frame of its
// strike and the point of the picture that stands on the enemy's position.
constexpr EnemyLook kEnemyLooks[] = {
    {kCatalogueEnemy1Attack, 1, {0.8f, 0.2f}},
    {kCatalogueEnemy2Attack, 7, {0.6f, 0.12f}},
    {kCatalogueEnemy3Attack, 1, {0.7f, 0.32f}},
};
constexpr int kFirstEnemyKind = 50;

} // namespace

// An enemy of `kind` standing at (x, y) in its segment, tagged with its kind. An unknown kind, or a
// frame the sheets lack, still gives an (empty) sprite so the segment keeps its count of enemies.
engine::Sprite* GamePlayScene::getEnemySprite(int x, int y, int kind) {
    const int look = kind - kFirstEnemyKind;
    engine::Sprite* enemy = nullptr;
    if (look >= 0 && look < static_cast<int>(std::size(kEnemyLooks))) {
        enemy = engine::Sprite::createWithSpriteFrameName(
            kEnemyLooks[look].frames.frame(kEnemyLooks[look].firstFrame));
        if (enemy == nullptr) {
            enemy = engine::Sprite::create();
        }
        enemy->setAnchorPoint(kEnemyLooks[look].anchor);
    } else {
        enemy = engine::Sprite::create();
    }
    enemy->setPosition(static_cast<float>(x), static_cast<float>(y));
    enemy->setTag(kind);
    return enemy;
}

// The attack command.
void GamePlayScene::att(engine::Ref* /*sender*/) {}

// The runner catches the item a defeated enemy dropped.
void GamePlayScene::catchDroppedTool() {}

// Invulnerability after a hit (and at the start of a run) and the hurt overlay's pulse.
void GamePlayScene::countInvincibility() {}

// Enemies near the runner start their strike loops.
void GamePlayScene::triggerEnemyStrikes() {}

// Enemies touched by an attacking, flying or big runner, or stomped, are defeated.
void GamePlayScene::defeatTouchedEnemies() {}

} // namespace game
