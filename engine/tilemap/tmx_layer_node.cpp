#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/texture_cache.h"
#include "engine/tilemap/tmx_tiled_map.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Where the tile `gid` lies in its tileset's picture, in pixels from the picture's top-left.
Rect tileRectInTileset(const TmxTileset& set, std::uint32_t gid) {
    const auto local = static_cast<int>(gid - set.firstGid);
    const int columns = std::max(1, set.columns);
    const int column = local % columns;
    const int row = local / columns;
    return {static_cast<float>(set.margin + column * (set.tileWidth + set.spacing)),
            static_cast<float>(set.margin + row * (set.tileHeight + set.spacing)),
            static_cast<float>(set.tileWidth), static_cast<float>(set.tileHeight)};
}

} // namespace

TMXLayer* TMXLayer::create(std::shared_ptr<const TmxTemplate> tmx, std::size_t layerIndex) {
    return createAutoreleased<TMXLayer>(std::move(tmx), layerIndex);
}

TMXLayer::~TMXLayer() {
    for (auto& [cell, sprite] : tileSprites_) {
        sprite->release();
    }
}

bool TMXLayer::init(std::shared_ptr<const TmxTemplate> tmx, std::size_t layerIndex) {
    if (!Node::init() || !tmx || layerIndex >= tmx->layers().size()) {
        return false;
    }
    tmx_ = std::move(tmx);
    data_ = &tmx_->layers()[layerIndex];
    setName(data_->name);
    setVisible(data_->visible);
    setOpacity(static_cast<std::uint8_t>(std::clamp(data_->opacity, 0.0f, 1.0f) * 255.0f + 0.5f));
    setContentSize(Size(static_cast<float>(data_->width * tmx_->tileWidth()),
                        static_cast<float>(data_->height * tmx_->tileHeight())));
    hasSprite_.assign(data_->gids.size(), false);
    // The tileset pictures are looked up once here, not per tile per frame.
    for (const TmxTileset& set : tmx_->tilesets()) {
        tilesetTextures_.push_back(set.imageName.empty() ? nullptr
                                                         : TextureCache::shared().addImage(set.imageName));
    }
    return true;
}

const std::string& TMXLayer::getLayerName() const {
    return data_->name;
}

Size TMXLayer::getLayerSize() const {
    return {static_cast<float>(data_->width), static_cast<float>(data_->height)};
}

std::uint32_t TMXLayer::getTileGIDAt(int column, int row) const {
    return data_->gidAt(column, row);
}

Vec2 TMXLayer::cellOrigin(int column, int row) const {
    // Rows count from the top of the map; points count up from its bottom edge.
    return {static_cast<float>(column * tmx_->tileWidth()),
            static_cast<float>((data_->height - 1 - row) * tmx_->tileHeight())};
}

Texture2D* TMXLayer::textureForTileset(const TmxTileset* set) const {
    if (set == nullptr) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(set - tmx_->tilesets().data());
    return index < tilesetTextures_.size() ? tilesetTextures_[index] : nullptr;
}

Sprite* TMXLayer::getTileAt(int column, int row) {
    if (column < 0 || row < 0 || column >= data_->width || row >= data_->height) {
        return nullptr;
    }
    const auto cell = static_cast<std::size_t>(row * data_->width + column);
    if (hasSprite_[cell]) {
        return tileSprites_.at(cell);
    }
    const std::uint32_t gid = data_->gids[cell];
    if (gid == 0) {
        return nullptr;
    }
    // A cell whose picture is missing (the tileset image failed to load, or the GID lies beyond
    // every tileset) still gets its sprite, an empty one: play hides cells, and a jewel must be
    // collectable whether or not its picture could be drawn.
    const TmxTileset* set = tmx_->tilesetForGid(gid);
    Texture2D* texture = textureForTileset(set);
    Sprite* sprite = texture != nullptr ? Sprite::createWithTexture(texture, tileRectInTileset(*set, gid))
                                        : Sprite::create();
    if (sprite == nullptr) {
        return nullptr;
    }
    const std::uint32_t flags = data_->flagsAt(column, row);
    sprite->setFlipX((flags & kTmxFlipHorizontal) != 0);
    sprite->setFlipY((flags & kTmxFlipVertical) != 0);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(cellOrigin(column, row));
    // The layer keeps its own reference so the cell never points at a freed sprite, even if some
    // caller takes the sprite out of the layer.
    sprite->retain();
    tileSprites_.emplace(cell, sprite);
    hasSprite_[cell] = true;
    addChild(sprite);
    return sprite;
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity) {
    if (data_->width == 0 || data_->height == 0) {
        return;
    }
    // Only the cells that can be on screen: the visible design area taken back into layer points.
    const Rect visible = toWorld.inverted().applyToRect(renderer.visibleDesignRect());
    const float tw = static_cast<float>(tmx_->tileWidth());
    const float th = static_cast<float>(tmx_->tileHeight());
    const int firstColumn = std::max(0, static_cast<int>(std::floor(visible.minX() / tw)) - 1);
    const int lastColumn = std::min(data_->width - 1, static_cast<int>(std::floor(visible.maxX() / tw)) + 1);
    // Tiles taller than the map's grid reach up into the row above; one spare row covers them.
    const int bottomRowFromBase = std::max(0, static_cast<int>(std::floor(visible.minY() / th)) - 1);
    const int topRowFromBase =
        std::min(data_->height - 1, static_cast<int>(std::floor(visible.maxY() / th)) + 1);
    for (int fromBase = topRowFromBase; fromBase >= bottomRowFromBase; --fromBase) {
        const int row = data_->height - 1 - fromBase;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            drawCell(renderer, toWorld, displayedOpacity, column, row);
        }
    }
}

void TMXLayer::drawCell(Renderer& renderer, const AffineTransform& toWorld, float opacity, int column,
                        int row) {
    const auto cell = static_cast<std::size_t>(row * data_->width + column);
    const std::uint32_t gid = data_->gids[cell];
    // A cell that has been asked for draws as its sprite (a child), which may be hidden.
    if (gid == 0 || hasSprite_[cell]) {
        return;
    }
    const TmxTileset* set = tmx_->tilesetForGid(gid);
    Texture2D* texture = textureForTileset(set);
    if (texture == nullptr) {
        return;
    }
    const Vec2 origin = cellOrigin(column, row);
    const Rect quad(origin.x, origin.y, static_cast<float>(set->tileWidth),
                    static_cast<float>(set->tileHeight));
    const std::uint32_t flags = data_->flagsAt(column, row);
    renderer.drawQuad(texture, tileRectInTileset(*set, gid), false, toWorld, quad, opacity, Color3B::white(),
                      (flags & kTmxFlipHorizontal) != 0, (flags & kTmxFlipVertical) != 0);
}

} // namespace engine
