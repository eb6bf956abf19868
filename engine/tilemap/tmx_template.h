#pragma once

#include "engine/tilemap/tmx_properties.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The four flag bits Tiled keeps in the top of a GID (flips and hexagonal rotation).
constexpr std::uint32_t kTmxGidFlags = 0xF0000000u;
constexpr std::uint32_t kTmxFlipHorizontal = 0x80000000u;
constexpr std::uint32_t kTmxFlipVertical = 0x40000000u;
constexpr std::uint32_t kTmxFlipDiagonal = 0x20000000u;
constexpr std::uint32_t kTmxRotateHexagonal = 0x10000000u;

struct TmxTileset {
    std::uint32_t firstGid = 1;
    std::string name;
    // The external .tsx it came from, as a resource name; empty for a tileset written in the map.
    std::string sourceName;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    // The sheet image as a resource name (relative to the file that names it) and as a full path;
    // the full path is empty when no such file was found.
    std::string imageName;
    std::string imagePath;
    int imageWidth = 0;
    int imageHeight = 0;
    TmxProperties properties;
    // Tiles that carry properties, by local id, sorted.
    std::vector<std::pair<std::uint32_t, TmxProperties>> tiles;

    // How many GIDs from `firstGid` on belong to this tileset.
    std::uint32_t gidCount() const;
    // The properties of the tile with local id `id`, or null when it has none.
    const TmxProperties* tileProperties(std::uint32_t id) const;
};

struct TmxLayer {
    std::string name;
    int width = 0;
    int height = 0;
    // One GID per cell, row by row from the top-left, flag bits cleared; 0 is an empty cell.
    std::vector<std::uint32_t> gids;
    // The flag bits of each cell shifted down to the low four bits; empty when no cell has any.
    std::vector<std::uint8_t> flags;
    bool visible = true;
    float opacity = 1.0f;
    TmxProperties properties;

    // The GID at column `x`, row `y` (from the top-left); 0 outside the layer.
    std::uint32_t gidAt(int x, int y) const;
    // The flag bits (kTmxFlip…) of that cell; 0 outside the layer.
    std::uint32_t flagsAt(int x, int y) const;
};

enum class TmxObjectShape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

struct TmxObject {
    int id = 0;
    std::string name;
    std::string type;
    TmxObjectShape shape = TmxObjectShape::Rectangle;
    // x in pixels from the map's left edge; y in pixels upward from the map's bottom edge to the
    // object's bottom edge (the engine's y-up convention); `fileY` is the file's own y, downward
    // from the top.
    float x = 0;
    float y = 0;
    float fileY = 0;
    float width = 0;
    float height = 0;
    // The tile drawn by a tile object, flag bits cleared; 0 for other shapes.
    std::uint32_t gid = 0;
    bool visible = true;
    TmxProperties properties;

    // A value by key as text, the way the game reads objects: "x", "y" (y-up), "width", "height",
    // "name", "type" and "id" come from the object itself, any other key from its properties.
    // Numbers are written as the shortest text that reads back to them; a missing key is empty.
    std::string text(std::string_view key) const;
};

struct TmxObjectGroup {
    std::string name;
    bool visible = true;
    float opacity = 1.0f;
    TmxProperties properties;
    std::vector<TmxObject> objects;
};

// A parsed TMX map, as the file says it, never changed after loading. Maps made from it share it
// and copy only what play changes, so a second map from the same file costs no file I/O.
class TmxTemplate {
public:
    // Reads and parses the map called `name` through the resource paths. Null on any fault, after
    // one log line naming the file and the fault ("file:line:column: …" for XML).
    static std::shared_ptr<const TmxTemplate> load(std::string_view name);
    // Parses a map held in memory. `name` is its resource name, against which tilesets and
    // images it names are resolved; `label` names it in the log.
    static std::shared_ptr<const TmxTemplate> parse(std::span<const std::uint8_t> bytes, std::string name,
                                                    std::string label);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int tileWidth() const { return tileWidth_; }
    int tileHeight() const { return tileHeight_; }
    int pixelWidth() const { return width_ * tileWidth_; }
    int pixelHeight() const { return height_ * tileHeight_; }
    const TmxProperties& properties() const { return properties_; }
    // Sorted by first GID.
    const std::vector<TmxTileset>& tilesets() const { return tilesets_; }
    // In drawing order, as in the file.
    const std::vector<TmxLayer>& layers() const { return layers_; }
    const std::vector<TmxObjectGroup>& objectGroups() const { return objectGroups_; }

    // The tileset holding `gid` (flag bits are ignored), or null for 0 and for a GID beyond
    // every tileset.
    const TmxTileset* tilesetForGid(std::uint32_t gid) const;
    // The properties of the tile `gid`, or null when it has none.
    const TmxProperties* propertiesForGid(std::uint32_t gid) const;
    const TmxLayer* layerNamed(std::string_view name) const;
    const TmxObjectGroup* objectGroupNamed(std::string_view name) const;
    // The GID at a tile coordinate of the named layer; 0 when there is no such layer or cell.
    std::uint32_t gidAt(std::string_view layerName, int x, int y) const;

private:
    friend class TmxParser;

    std::string name_;
    int width_ = 0;
    int height_ = 0;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    TmxProperties properties_;
    std::vector<TmxTileset> tilesets_;
    std::vector<TmxLayer> layers_;
    std::vector<TmxObjectGroup> objectGroups_;
};

} // namespace engine
