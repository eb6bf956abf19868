#include "engine/tilemap/tmx_tileset_reader.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/tilemap/tmx_xml.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

// Bounds that no real tileset reaches; they keep a hostile file from asking for absurd sizes.
constexpr int kMaxTilePixels = 4096;
constexpr int kMaxTileCount = 1 << 24;
// GIDs keep their top four bits for flags.
constexpr int kMaxGid = 0x0FFFFFFF;

// Fills in columns and tile count from the image when the file leaves them out (older Tiled).
void deriveGridFromImage(TmxTileset& set) {
    const int stepX = set.tileWidth + set.spacing;
    const int stepY = set.tileHeight + set.spacing;
    if (set.columns == 0 && set.imageWidth > 0) {
        set.columns = std::max(0, (set.imageWidth - 2 * set.margin + set.spacing) / stepX);
    }
    if (set.tileCount == 0 && set.columns > 0 && set.imageHeight > 0) {
        const int rows = std::max(0, (set.imageHeight - 2 * set.margin + set.spacing) / stepY);
        set.tileCount = set.columns * rows;
    }
}

// The full path of a tileset image. Most maps of the game share a few sheets, so where a name led
// is remembered (until the resource folders change) instead of asking the disk for every map.
std::string imagePathFor(const std::string& name) {
    static std::uint64_t generation = 0;
    static std::unordered_map<std::string, std::string> known;
    const ResourcePaths& paths = ResourcePaths::shared();
    if (paths.generation() != generation) {
        known.clear();
        generation = paths.generation();
    }
    if (const auto found = known.find(name); found != known.end()) {
        return found->second;
    }
    std::string path = paths.fullPathFor(name);
    // A missing image is not remembered: it may yet be written (a generated or downloaded sheet).
    if (!path.empty()) {
        known.emplace(name, path);
    }
    return path;
}

bool readImage(const XmlDocument& document, const pugi::xml_node& image, const std::string& baseName,
               TmxTileset& set) {
    if (!image) {
        return true;
    }
    if (!tmxOptionalInt(document, image, "width", 0, 1 << 16, set.imageWidth) ||
        !tmxOptionalInt(document, image, "height", 0, 1 << 16, set.imageHeight)) {
        return false;
    }
    const std::string source = image.attribute("source").value();
    const auto name = ResourcePaths::resolveRelative(baseName, source);
    if (!name) {
        // The map stays usable without its picture (collisions and properties do not need it).
        document.fault(image, "tileset image \"" + source + "\" is outside the resource folders");
        return true;
    }
    set.imageName = *name;
    set.imagePath = imagePathFor(*name);
    if (set.imagePath.empty()) {
        document.fault(image, "tileset image \"" + *name + "\" not found");
    }
    return true;
}

bool readTiles(const XmlDocument& document, const pugi::xml_node& body, TmxTileset& set) {
    for (const pugi::xml_node& tile : body.children("tile")) {
        int id = 0;
        if (!tmxRequiredInt(document, tile, "id", 0, kMaxGid, id)) {
            return false;
        }
        TmxProperties properties = tmxReadProperties(tile);
        if (!properties.empty()) {
            set.tiles.emplace_back(static_cast<std::uint32_t>(id), std::move(properties));
        }
    }
    // A later <tile> with the same id wins, as a later property of the same name does.
    std::stable_sort(set.tiles.begin(), set.tiles.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<std::uint32_t, TmxProperties>> unique;
    for (auto& tile : set.tiles) {
        if (!unique.empty() && unique.back().first == tile.first) {
            unique.back().second = std::move(tile.second);
        } else {
            unique.push_back(std::move(tile));
        }
    }
    set.tiles = std::move(unique);
    return true;
}

bool readBody(const XmlDocument& document, const pugi::xml_node& body, const std::string& baseName,
              TmxTileset& set) {
    set.name = body.attribute("name").value();
    if (!tmxRequiredInt(document, body, "tilewidth", 1, kMaxTilePixels, set.tileWidth) ||
        !tmxRequiredInt(document, body, "tileheight", 1, kMaxTilePixels, set.tileHeight) ||
        !tmxOptionalInt(document, body, "spacing", 0, kMaxTilePixels, set.spacing) ||
        !tmxOptionalInt(document, body, "margin", 0, kMaxTilePixels, set.margin) ||
        !tmxOptionalInt(document, body, "tilecount", 0, kMaxTileCount, set.tileCount) ||
        !tmxOptionalInt(document, body, "columns", 0, 1 << 16, set.columns)) {
        return false;
    }
    set.properties = tmxReadProperties(body);
    if (!readImage(document, body.child("image"), baseName, set) || !readTiles(document, body, set)) {
        return false;
    }
    deriveGridFromImage(set);
    return true;
}

std::optional<TmxTileset> readExternal(const XmlDocument& map, const pugi::xml_node& element,
                                       const std::string& mapName, TmxTileset set) {
    const std::string source = element.attribute("source").value();
    const auto name = ResourcePaths::resolveRelative(mapName, source);
    if (!name) {
        map.fault(element, "external tileset \"" + source + "\" is outside the resource folders");
        return std::nullopt;
    }
    const std::string path = ResourcePaths::shared().fullPathFor(*name);
    if (path.empty()) {
        map.fault(element, "external tileset \"" + *name + "\" not found");
        return std::nullopt;
    }
    const auto bytes = ResourcePaths::readPath(path);
    if (!bytes) {
        map.fault(element, "external tileset " + path + " cannot be read");
        return std::nullopt;
    }
    XmlDocument tsx;
    if (!tsx.load(*bytes, path)) {
        return std::nullopt;
    }
    if (std::strcmp(tsx.root().name(), "tileset") != 0) {
        tsx.fault(tsx.root(), "not a tileset (the root element is <" + std::string(tsx.root().name()) + ">)");
        return std::nullopt;
    }
    set.sourceName = *name;
    if (!readBody(tsx, tsx.root(), *name, set)) {
        return std::nullopt;
    }
    return set;
}

} // namespace

std::optional<TmxTileset> readTmxTileset(const XmlDocument& map, const pugi::xml_node& element,
                                         const std::string& mapName) {
    TmxTileset set;
    int firstGid = 0;
    if (!tmxRequiredInt(map, element, "firstgid", 1, kMaxGid, firstGid)) {
        return std::nullopt;
    }
    set.firstGid = static_cast<std::uint32_t>(firstGid);
    if (element.attribute("source")) {
        return readExternal(map, element, mapName, std::move(set));
    }
    if (!readBody(map, element, mapName, set)) {
        return std::nullopt;
    }
    return set;
}

} // namespace engine
