#include "game/play/game_play_scene.h"
#include "game/play/motion_rules.h"
#include "game/play/runner_fall.h"

#include "game/avatar/player_sprite.h"
#include "game/play/segment_grid.h"

#include <algorithm>

namespace game {
// The runner keeps its x; only its y changes. Everything it meets comes from the segment under it:
// the jewels, the ground or platform it lands on, and the harmful tiles at its feet.
void GamePlayScene::movePlayer() {
    // The win dash is a move of its own. A runner that fell out of a lost run has left the screen for
    // good: it stays where it is rather than fall without end.
    if (isWon || (runOver && player->getPositionY() < kFallenBelowY)) {
        return;
    }
    const int px = wholePoints(player->getPositionX());
    const int py = wholePoints(player->getPositionY());
    engine::TMXTiledMap* segment = segmentUnder(px);
    if (segment == nullptr) {
        return;
    }
    const engine::Vec2 tile = getPoint(px, py, static_cast<int>(segment->getPositionX()),
                                       static_cast<int>(segment->getPositionY()));
    // While flying, the pet draws the jewels in and the runner picks up none itself.
    if (isFlying && player->petSprite) {
        petDrawsInJewels();
    } else {
        pickUpJewelsAround(tile, segment);
    }
    const Fall fall = fallOneFrame(player->getPositionY(), player->verticalSpeed, feetTileIn(segment, tile),
                                   {isFlying, isBig(), reviving});
    player->setPositionY(fall.y);
    player->verticalSpeed = fall.speed;
    landingEffects(fall, segment);
    meetHazardsAtFeet(tile, segment);
}

engine::Vec2 GamePlayScene::getPoint(int x, int y, int mapX, int mapY) const {
    const int column = (x - mapX) / kTileSide;
    return {static_cast<float>(column), static_cast<float>(tileRowOf(y, mapY))};
}

int GamePlayScene::getGIDByTMXLayerName(engine::TMXTiledMap* map, const std::string& layerName,
                                        engine::Vec2 tile) const {
    const engine::TMXLayer* layer = map->getLayer(layerName);
    if (layer == nullptr) {
        return 0;
    }
    return static_cast<int>(layer->getTileGIDAt(static_cast<int>(tile.x), static_cast<int>(tile.y)));
}

const engine::TmxProperties* GamePlayScene::tilePropertiesIn(engine::TMXTiledMap* map,
                                                             const std::string& layerName,
                                                             engine::Vec2 tile) const {
    const int gid = getGIDByTMXLayerName(map, layerName, tile);
    return gid == 0 ? nullptr : map->getPropertiesForGID(static_cast<std::uint32_t>(gid));
}

engine::TMXTiledMap* GamePlayScene::segmentUnder(int x) const {
    const float at = static_cast<float>(x);
    for (engine::Node* child : getChildren()) {
        if (child->getTag() != kSegmentTag) {
            continue;
        }
        const float left = child->getPositionX();
        if (left <= at && at < left + kSegmentWidth) {
            return dynamic_cast<engine::TMXTiledMap*>(child);
        }
    }
    return nullptr;
}

} // namespace game
