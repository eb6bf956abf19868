#include "game/background/game_play_background_layer.h"

#include "game/core/append_edge.h"
#include "game/core/node_helpers.h"
#include "game/data/resource_catalogue.h"
#include "game/data/stage_tasks.h"

#include "engine/sprite/sprite.h"

#include <cstdlib>

namespace game {
namespace {

// Points the whole background moves left each frame. It does not follow the run's scroll speed, so
// the picture reads as far away; a larger value brings it closer.
constexpr float kDriftPerFrame = 1;
// A new tile is appended once the last one's left edge passes kAppendBeforeX,
// as a new segment is, so the row always reaches past the right edge of the 800-point screen.
// Clouds enter at the right edge of the screen, their lower edge at a random height from
// kCloudLowest to kCloudLowest + kCloudHeightRange − 1.
constexpr float kCloudStartX = 800;
constexpr int kCloudLowest = 100;
constexpr int kCloudHeightRange = 300;
// Tiles draw behind clouds.
constexpr int kTileZOrder = 0;
constexpr int kCloudZOrder = 1;

} // namespace

GamePlayBackgroundLayer* GamePlayBackgroundLayer::create() {
    return engine::createAutoreleased<GamePlayBackgroundLayer>();
}

GamePlayBackgroundLayer::~GamePlayBackgroundLayer() = default;

bool GamePlayBackgroundLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const BackgroundLook look = backgroundLookForStyle(backgroundStyle);
    tileImage = look.tileImage;
    tileWidth = look.tileWidth;
    lastTile = nullptr;
    setTag(kBackgroundLayerTag);
    // Two tiles side by side from x = 0 cover the screen at the start.
    createBackground();
    createBackground();
    scheduleUpdate();
    return true;
}

void GamePlayBackgroundLayer::createBackground() {
    engine::Sprite* tile = spriteOrEmpty(tileImage);
    tile->setAnchorPoint({0, 0});
    const float x = lastTile == nullptr ? 0 : lastTile->getPositionX() + static_cast<float>(tileWidth);
    tile->setPosition(x, 0);
    lastTile = tile;

    const int picture = std::rand() % kCatalogueCloud.length;
    engine::Sprite* cloud = spriteOrEmpty(kCatalogueCloud.frame(picture + 1));
    cloud->setAnchorPoint({0, 0});
    const int height = std::rand() % kCloudHeightRange + kCloudLowest;
    cloud->setPosition(kCloudStartX, static_cast<float>(height));

    addChild(cloud, kCloudZOrder);
    addChild(tile, kTileZOrder);
}

void GamePlayBackgroundLayer::update(float /*frame-based: dt is not used*/) {
    if (isRunOver()) {
        return;
    }
    // Clouds leave at the same distance as tiles: both are tested against the tile width.
    const auto& children = getChildren();
    for (std::size_t i = 0; i < children.size();) {
        engine::Node* child = children[i];
        child->setPositionX(child->getPositionX() - kDriftPerFrame);
        if (child->getPositionX() + static_cast<float>(tileWidth) < 0) {
            if (child == lastTile) {
                lastTile = nullptr;
            }
            removeChild(child, true);
            continue;
        }
        ++i;
    }
    if (lastTile != nullptr && lastTile->getPositionX() < kAppendBeforeX) {
        createBackground();
    }
}

bool GamePlayBackgroundLayer::isRunOver() const {
    return runIsOver && runIsOver();
}

} // namespace game
