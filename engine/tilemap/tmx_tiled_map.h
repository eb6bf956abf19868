#pragma once

#include "engine/scene/node.h"
#include "engine/tilemap/tmx_template.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Sprite;
class Texture2D;
class TMXLayer;

// A tile map in the scene: one child TMXLayer per tile layer of its file, drawn in file order. The
// parsed file is shared with every other map made from it; a map copies only what play changes
// (which tiles are hidden, its position, its children), so making one again costs no file I/O.
class TMXTiledMap : public Node {
public:
    // Null (after a log line that names the file and the fault) when the file cannot be loaded.
    static TMXTiledMap* create(std::string_view file);
    static TMXTiledMap* createWithTemplate(std::shared_ptr<const TmxTemplate> tmx);
    bool init(std::shared_ptr<const TmxTemplate> tmx);
    // The set-up of the base stays callable beside this one.
    using Node::init;

    // In tiles, and the size of one tile in points.
    Size getMapSize() const;
    Size getTileSize() const;

    TMXLayer* getLayer(std::string_view name) const;
    const TmxObjectGroup* getObjectGroup(std::string_view name) const;
    // The properties of tile `gid`, or null when it has none.
    const TmxProperties* getPropertiesForGID(std::uint32_t gid) const;
    const TmxProperties& getProperties() const;
    const TmxTemplate& getTemplate() const { return *tmx_; }

private:
    std::shared_ptr<const TmxTemplate> tmx_;
    std::vector<TMXLayer*> layers_;
};

// One tile layer. Tiles draw straight from the layer's data; asking for the tile at a coordinate
// makes a sprite for it, which from then on is how that cell draws, so hiding that sprite hides the
// tile for good (a collected jewel stays collected).
class TMXLayer : public Node {
public:
    static TMXLayer* create(std::shared_ptr<const TmxTemplate> tmx, std::size_t layerIndex);
    bool init(std::shared_ptr<const TmxTemplate> tmx, std::size_t layerIndex);
    // The set-up of the base stays callable beside this one.
    using Node::init;

    const std::string& getLayerName() const;
    // In tiles.
    Size getLayerSize() const;
    // The GID at a tile coordinate (column, row from the top-left); 0 outside the layer or in an
    // empty cell.
    std::uint32_t getTileGIDAt(int column, int row) const;
    // The cell's sprite, made on first request (an empty sprite when the cell's picture is missing);
    // null for an empty cell or one outside the layer.
    Sprite* getTileAt(int column, int row);

    void draw(Renderer& renderer, const AffineTransform& toWorld, float displayedOpacity) override;

    TMXLayer() = default;

protected:
    ~TMXLayer() override;

private:
    // The lower-left corner of a cell in the layer's points.
    Vec2 cellOrigin(int column, int row) const;
    Texture2D* textureForTileset(const TmxTileset* set) const;
    void drawCell(Renderer& renderer, const AffineTransform& toWorld, float opacity, int column, int row);

    std::shared_ptr<const TmxTemplate> tmx_;
    const TmxLayer* data_ = nullptr;
    // The sprites standing in for the cells play has asked for (retained by the layer), by cell
    // index, and one bit per cell saying which have one: a map on screen costs what play touches,
    // not eight bytes for every cell of every layer.
    std::unordered_map<std::size_t, Sprite*> tileSprites_;
    std::vector<bool> hasSprite_;
    // Per tileset of the map, in the template's order: its picture, or null when it has none.
    std::vector<Texture2D*> tilesetTextures_;
};

} // namespace engine
