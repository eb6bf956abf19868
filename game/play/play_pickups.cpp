#include "game/play/game_play_scene.h"
#include "game/play/run_gold.h"

#include "game/avatar/player_sprite.h"
#include "game/core/comfort_settings.h"
#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"
#include "game/data/resource_catalogue.h"
#include "game/play/segment_grid.h"

#include "engine/action/call_func.h"
#include "engine/action/move_by.h"
#include "engine/action/sequence.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/sprite_frame_cache.h"

#include <iterator>
#include <vector>

namespace game {
namespace {

// What each kind of jewel ("jewelType" 1, 2, 3) is worth in jewel value (20 make one gold), the
// sound of its pickup, and the coin the pet's draw-in flies for it.
struct JewelKind {
    int value;
    const char* sound;
    int coinFrame;
};
constexpr JewelKind kJewelKinds[] = {
    {5, "jewel2.ogg", 1},
    {1, "jewel.ogg", 2},
    {3, "jewel2.ogg", 3},
};

const JewelKind* jewelKind(int jewelType) {
    if (jewelType < 1 || jewelType > static_cast<int>(std::size(kJewelKinds))) {
        return nullptr;
    }
    return &kJewelKinds[jewelType - 1];
}

// The runner's probes: eight tiles around its feet, ahead, above and behind, with its probe number; a
// big runner reaches higher ahead and behind instead of straight up.
constexpr int kProbeCount = 8;
struct Probe {
    int dx;
    int dy;
};
struct ProbeRow {
    Probe normal;
    Probe big;
};
constexpr ProbeRow kProbes[kProbeCount] = {
    {{1, -1}, {1, -1}},   // 1
    {{1, -2}, {1, -2}},   // 2
    {{1, 0}, {1, -3}},    // 3
    {{0, -1}, {1, -4}},   // 4
    {{0, -2}, {1, 0}},    // 5
    {{-1, -1}, {-1, -1}}, // 6
    {{-1, -2}, {-1, -2}}, // 7
    {{-1, 0}, {-1, -4}},  // 8
};

// The pickup flash plays over the runner's feet, above the segment's tiles.
constexpr float kEatFrameSeconds = 0.1f;
constexpr float kEatFlashDrop = 10;
constexpr int kEffectZOrder = 10;

// The pet draws in the jewels of segments whose left edge is left of kDrawInSegmentX, inside a band
// from kDrawInLeft to kDrawInRight points that leans right by kDrawInLean points over the screen's
// height. A wider band empties more of the screen at once.
constexpr float kDrawInSegmentX = 500;
constexpr double kDrawInLeft = 50;
constexpr double kDrawInRight = 500;
constexpr double kDrawInLean = 100;
constexpr double kScreenHeight = 480;
// The pet's draw-in looks at this many rows of every column; rows past the segment's are skipped.
constexpr int kDrawInRowsScanned = 25;
// The coins fly to this point of the pet over kCoinFlightSeconds.
constexpr engine::Vec2 kCoinTarget{67, 80};
constexpr float kCoinFlightSeconds = 0.3f;

bool insideSegment(engine::Vec2 tile) {
    return tile.x >= 0 && tile.x <= kSegmentColumns - 1 && tile.y >= 0 && tile.y <= kBottomRow;
}

} // namespace

int jewelValueOfType(int jewelType) {
    const JewelKind* kind = jewelKind(jewelType);
    return kind == nullptr ? 0 : kind->value;
}

void GamePlayScene::pickUpJewelsAround(engine::Vec2 point, engine::TMXTiledMap* map) {
    if (reviving || runOver) {
        return;
    }
    for (int index = 1; index <= kProbeCount; ++index) {
        const engine::Vec2 tile = jewelProbeTile(point, index);
        engine::TMXLayer* jewels = map->getLayer(kJewelLayer);
        if (jewels == nullptr) {
            return;
        }
        if (!insideSegment(tile)) {
            continue;
        }
        engine::Sprite* jewel = jewels->getTileAt(static_cast<int>(tile.x), static_cast<int>(tile.y));
        if (jewel != nullptr && jewel->isVisible()) {
            collectJewel(map, tile, jewel);
        }
    }
}

// Collected for good: the tile stays hidden while its segment lives. Every pickup flashes, also
// one of a kind the game does not know (which is worth nothing); the flash leaves once it has played.
void GamePlayScene::collectJewel(engine::TMXTiledMap* map, engine::Vec2 tile, engine::Sprite* jewel) {
    jewel->setVisible(false);
    const engine::TmxProperties* properties = tilePropertiesIn(map, kJewelLayer, tile);
    if (const JewelKind* kind = jewelKind(properties == nullptr ? 0 : properties->integer(kJewelTypeKey))) {
        player->runMoney += kind->value;
        playSoundEffect(kind->sound);
    }
    engine::Sprite* flash = engine::Sprite::create();
    flash->setAnchorPoint({0.5f, 0});
    playOnceAndLeave(flash, getEatAction());
    flash->setOpacity(flashOpacity(flash->getOpacity()));
    flash->setPosition(player->getPosition() - map->getPosition() - engine::Vec2(0, kEatFlashDrop));
    map->addChild(flash, kEffectZOrder);
}

engine::Vec2 GamePlayScene::jewelProbeTile(engine::Vec2 point, int index) const {
    if (index < 1 || index > kProbeCount) {
        return {0, 0};
    }
    const ProbeRow& row = kProbes[index - 1];
    const Probe& probe = isBig() ? row.big : row.normal;
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    return {static_cast<float>(x + probe.dx), static_cast<float>(y + probe.dy)};
}

engine::FiniteTimeAction* GamePlayScene::getEatAction() {
    return engine::Animate::create(
        animationOfRun(engine::SpriteFrameCache::shared(), kCatalogueEat, kEatFrameSeconds));
}

void GamePlayScene::petDrawsInJewels() {
    // The draw-in adds coins to the pet, never segments to the layer; the copy only guards the loop.
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) {
        auto* segment = child->getTag() == kSegmentTag ? dynamic_cast<engine::TMXTiledMap*>(child) : nullptr;
        if (segment == nullptr || segment->getPositionX() >= kDrawInSegmentX) {
            continue;
        }
        for (int x = 0; x < kSegmentColumns; ++x) {
            for (int y = 0; y < kDrawInRowsScanned; ++y) {
                engine::TMXLayer* jewels = segment->getLayer(kJewelLayer);
                if (jewels == nullptr) {
                    return;
                }
                const engine::Vec2 tile{static_cast<float>(x), static_cast<float>(y)};
                if (!insideSegment(tile)) {
                    continue;
                }
                engine::Sprite* jewel = jewels->getTileAt(x, y);
                if (jewel == nullptr || !jewel->isVisible()) {
                    continue;
                }
                const int wx = static_cast<int>(jewel->getPositionX() + segment->getPositionX());
                const int wy = static_cast<int>(jewel->getPositionY());
                const double lean = wx - (wy / kScreenHeight) * kDrawInLean;
                if (lean > kDrawInLeft && lean < kDrawInRight) {
                    const engine::TmxProperties* properties = tilePropertiesIn(segment, kJewelLayer, tile);
                    drawInJewel(segment, jewel,
                                properties == nullptr ? 0 : properties->integer(kJewelTypeKey));
                }
            }
        }
    }
}

// A jewel of a kind the game does not know is hidden and worth nothing, and no coin flies for it.
void GamePlayScene::drawInJewel(engine::TMXTiledMap* segment, engine::Sprite* jewel, int jewelType) {
    jewel->setVisible(false);
    const JewelKind* kind = jewelKind(jewelType);
    if (kind == nullptr) {
        return;
    }
    player->runMoney += kind->value;
    playSoundEffect(kind->sound);
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName(kCatalogueCoins.frame(kind->coinFrame));
    if (coin == nullptr || !coinBatch || !player->petSprite) {
        return;
    }
    const engine::Node* pet = player->petSprite.get();
    coin->setAnchorPoint({0, 0});
    coin->setPosition(jewel->getPosition() + engine::Vec2(segment->getPositionX(), 0) - pet->getPosition());
    coinBatch->addChild(coin);
    coin->runAction(engine::Sequence::create({
        engine::MoveTo::create(kCoinFlightSeconds, kCoinTarget),
        engine::CallFuncN::create([this](engine::Node* node) { deleteJewelCallBack(node); }),
    }));
}

void GamePlayScene::deleteJewelCallBack(engine::Node* node) {
    if (coinBatch && node != nullptr && node->getParent() == coinBatch.get()) {
        coinBatch->removeChild(node, true);
    }
}

} // namespace game
