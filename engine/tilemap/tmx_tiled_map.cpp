/*
 * Builds a scene node from a parsed map: the template comes from the shared cache or the caller, a
 * null one is refused, and init makes a child for each tile layer that can be created. The getters
 * read that template or search the layers init kept, so they need init to have succeeded; tmx_ is
 * null until then.
 */
#include "engine/tilemap/tmx_tiled_map.h"

#include "engine/base/log.h"
#include "engine/tilemap/tmx_cache.h"

namespace engine {

TMXTiledMap* TMXTiledMap::create(std::string_view file) {
    std::shared_ptr<const TmxTemplate> tmx = TmxCache::shared().get(file);
    if (!tmx) {
        // The cache has said why, naming the file.
        return nullptr;
    }
    return createWithTemplate(std::move(tmx));
}

TMXTiledMap* TMXTiledMap::createWithTemplate(std::shared_ptr<const TmxTemplate> tmx) {
    if (!tmx) {
        log("TMXTiledMap: no map to make");
        return nullptr;
    }
    return createAutoreleased<TMXTiledMap>(std::move(tmx));
}

bool TMXTiledMap::init(std::shared_ptr<const TmxTemplate> tmx) {
    if (!Node::init()) {
        return false;
    }
    tmx_ = std::move(tmx);
    setContentSize(Size(static_cast<float>(tmx_->pixelWidth()), static_cast<float>(tmx_->pixelHeight())));
    // Layers draw in file order: each takes the next z-order so a later layer covers an earlier one.
    const auto& layers = tmx_->layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        TMXLayer* layer = TMXLayer::create(tmx_, i);
        // A skipped layer leaves a gap in the z-orders: if layer 1 of 3 fails, layers_ holds two
        // entries with z 0 and 2, so a position in layers_ is not always a file index.
        if (layer == nullptr) {
            continue;
        }
        addChild(layer, static_cast<int>(i));
        layers_.push_back(layer);
    }
    return true;
}

Size TMXTiledMap::getMapSize() const {
    return {static_cast<float>(tmx_->width()), static_cast<float>(tmx_->height())};
}

Size TMXTiledMap::getTileSize() const {
    return {static_cast<float>(tmx_->tileWidth()), static_cast<float>(tmx_->tileHeight())};
}

// Searches in file order, so the first of two layers sharing a name wins.
TMXLayer* TMXTiledMap::getLayer(std::string_view name) const {
    for (TMXLayer* layer : layers_) {
        if (layer->getLayerName() == name) {
            return layer;
        }
    }
    return nullptr;
}

const TmxObjectGroup* TMXTiledMap::getObjectGroup(std::string_view name) const {
    return tmx_->objectGroupNamed(name);
}

const TmxProperties* TMXTiledMap::getPropertiesForGID(std::uint32_t gid) const {
    return tmx_->propertiesForGid(gid);
}

const TmxProperties& TMXTiledMap::getProperties() const {
    return tmx_->properties();
}

} // namespace engine
