#include "engine/tilemap/tmx_tileset_reader.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/tilemap/tmx_budget.h"
#include "engine/tilemap/tmx_xml.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Bounds that no real tileset reaches; they keep a hostile file from asking for absurd sizes.
constexpr int kMaxTilePixels = kTmxMaxTilePixels;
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

// Where a tileset's image reference led: its resource name and its full path.
struct ImageLocation {
    std::string folder;
    std::string source;
    std::string name;
    std::string path;
};

// The folder part of a file's resource name, up to and with its last separator; nothing when the
// name has no usable file part, as resolving against it would then climb out of that folder.
std::optional<std::string_view> folderOf(std::string_view fileName) {
    std::size_t start = fileName.size();
    while (start > 0 && fileName[start - 1] != '/' && fileName[start - 1] != '\\') {
        --start;
    }
    const std::string_view file = fileName.substr(start);
    if (file.empty() || file == ".") {
        return std::nullopt;
    }
    return fileName.substr(0, start);
}

// Resolves `source` against the file `baseName` and finds the image on disk. The game's maps sit in
// a few folders and share a few sheets, so where a reference from a folder led is remembered
// (until the resource folders change) instead of resolving the name and asking the disk again for
// every map. A missing image is not remembered: it may yet be written (a generated sheet). Null
// when the reference leaves the resource folders; otherwise valid until the next call.
const ImageLocation* locateImage(std::string_view baseName, std::string_view source) {
    // More sheets than any game uses; past it the list starts again, so it cannot grow unbounded.
    constexpr std::size_t kMostRemembered = 64;
    static std::uint64_t generation = 0;
    static std::vector<ImageLocation> known;
    static ImageLocation unremembered;
    const ResourcePaths& paths = ResourcePaths::shared();
    if (paths.generation() != generation || known.size() >= kMostRemembered) {
        known.clear();
        generation = paths.generation();
    }
    const auto folder = folderOf(baseName);
    if (folder) {
        for (const ImageLocation& location : known) {
            if (location.folder == *folder && location.source == source) {
                return &location;
            }
        }
    }
    auto name = ResourcePaths::resolveRelative(baseName, source);
    if (!name) {
        return nullptr;
    }
    std::string path = paths.fullPathFor(*name);
    ImageLocation& location = folder && !path.empty() ? known.emplace_back() : unremembered;
    location = {std::string(folder.value_or("")), std::string(source), std::move(*name), std::move(path)};
    return &location;
}

bool readImage(const XmlDocument& document, const pugi::xml_node& image, const std::string& baseName,
               TmxTileset& set) {
    if (!image) {
        return true;
    }
    const auto [width, height, source] = tmxAttributes<"width", "height", "source">(image);
    if (!tmxOptionalInt(document, image, "width", width, 0, 1 << 16, set.imageWidth) ||
        !tmxOptionalInt(document, image, "height", height, 0, 1 << 16, set.imageHeight)) {
        return false;
    }
    std::string storage;
    const std::string_view sourceName = tmxAttributeView(source, storage);
    const ImageLocation* location = locateImage(baseName, sourceName);
    if (location == nullptr) {
        // The map stays usable without its picture (collisions and properties do not need it).
        document.fault(image,
                       "tileset image \"" + std::string(sourceName) + "\" is outside the resource folders");
        return true;
    }
    set.imageName = location->name;
    set.imagePath = location->path;
    if (set.imagePath.empty()) {
        document.fault(image, "tileset image \"" + set.imageName + "\" not found");
    }
    return true;
}

// Sorts tiles by id; a later <tile> with the same id wins, as a later property of the same name
// does. Tiled writes them in order already, which one look confirms.
void orderTiles(std::vector<std::pair<std::uint32_t, TmxProperties>>& tiles) {
    const auto before = [](const auto& a, const auto& b) { return a.first < b.first; };
    const auto notAfter = [](const auto& a, const auto& b) { return a.first >= b.first; };
    if (std::adjacent_find(tiles.begin(), tiles.end(), notAfter) == tiles.end()) {
        return;
    }
    std::stable_sort(tiles.begin(), tiles.end(), before);
    std::vector<std::pair<std::uint32_t, TmxProperties>> unique;
    for (auto& tile : tiles) {
        if (!unique.empty() && unique.back().first == tile.first) {
            unique.back().second = std::move(tile.second);
        } else {
            unique.push_back(std::move(tile));
        }
    }
    tiles = std::move(unique);
}

bool readTiles(const XmlDocument& document, const pugi::xml_node& body, TmxTileset& set) {
    for (const pugi::xml_node tile : tmxEachChild(body)) {
        if (!tmxNameIs(tile.name(), "tile")) {
            continue;
        }
        const auto [id] = tmxAttributes<"id">(tile);
        int localId = 0;
        if (!tmxRequiredInt(document, tile, "id", id, 0, kMaxGid, localId)) {
            return false;
        }
        // Tiles without properties (animations, collision shapes) have nothing the game reads.
        TmxProperties properties = tmxPropertiesOf(tmxChild(tile, "properties"));
        if (!properties.empty()) {
            set.tiles.emplace_back(static_cast<std::uint32_t>(localId), std::move(properties));
        }
    }
    orderTiles(set.tiles);
    return true;
}

// The tileset's first <properties> and first <image>, in one pass over its children that also
// sizes the list of tiles once.
void readBodyChildren(const pugi::xml_node& body, TmxTileset& set, pugi::xml_node& image) {
    bool propertiesRead = false;
    bool imageFound = false;
    std::size_t tiles = 0;
    for (const pugi::xml_node child : tmxEachChild(body)) {
        const char* name = child.name();
        if (tmxNameIs(name, "tile")) {
            ++tiles;
        } else if (tmxNameIs(name, "image") && !imageFound) {
            image = child;
            imageFound = true;
        } else if (tmxNameIs(name, "properties") && !propertiesRead) {
            set.properties = tmxPropertiesOf(child);
            propertiesRead = true;
        }
    }
    set.tiles.reserve(tiles);
}

bool readBody(const XmlDocument& document, const pugi::xml_node& body, const std::string& baseName,
              TmxTileset& set) {
    const auto [name, tileWidth, tileHeight, spacing, margin, tileCount, columns] =
        tmxAttributes<"name", "tilewidth", "tileheight", "spacing", "margin", "tilecount", "columns">(body);
    tmxAssign(set.name, name);
    if (!tmxRequiredInt(document, body, "tilewidth", tileWidth, 1, kMaxTilePixels, set.tileWidth) ||
        !tmxRequiredInt(document, body, "tileheight", tileHeight, 1, kMaxTilePixels, set.tileHeight) ||
        !tmxOptionalInt(document, body, "spacing", spacing, 0, kMaxTilePixels, set.spacing) ||
        !tmxOptionalInt(document, body, "margin", margin, 0, kMaxTilePixels, set.margin) ||
        !tmxOptionalInt(document, body, "tilecount", tileCount, 0, kMaxTileCount, set.tileCount) ||
        !tmxOptionalInt(document, body, "columns", columns, 0, 1 << 16, set.columns)) {
        return false;
    }
    pugi::xml_node image;
    readBodyChildren(body, set, image);
    if (!readImage(document, image, baseName, set) || !readTiles(document, body, set)) {
        return false;
    }
    deriveGridFromImage(set);
    return true;
}

bool readExternal(const XmlDocument& map, const pugi::xml_node& element, std::string_view source,
                  const std::string& mapName, TmxTileset& set) {
    const auto name = ResourcePaths::resolveRelative(mapName, source);
    if (!name) {
        map.fault(element,
                  "external tileset \"" + std::string(source) + "\" is outside the resource folders");
        return false;
    }
    const std::string path = ResourcePaths::shared().fullPathFor(*name);
    if (path.empty()) {
        map.fault(element, "external tileset \"" + *name + "\" not found");
        return false;
    }
    const auto bytes = ResourcePaths::readPath(path);
    if (!bytes) {
        map.fault(element, "external tileset " + path + " cannot be read");
        return false;
    }
    XmlDocument tsx;
    if (!tsx.load(*bytes, path, kTmxParseOptions)) {
        return false;
    }
    if (!tmxNameIs(tsx.root().name(), "tileset")) {
        tsx.fault(tsx.root(), "not a tileset (the root element is <" + std::string(tsx.root().name()) + ">)");
        return false;
    }
    set.sourceName = *name;
    return readBody(tsx, tsx.root(), *name, set);
}

} // namespace

bool readTmxTileset(const XmlDocument& map, const pugi::xml_node& element, const std::string& mapName,
                    TmxTileset& set) {
    const auto [firstGidValue, source] = tmxAttributes<"firstgid", "source">(element);
    int firstGid = 0;
    if (!tmxRequiredInt(map, element, "firstgid", firstGidValue, 1, kMaxGid, firstGid)) {
        return false;
    }
    set.firstGid = static_cast<std::uint32_t>(firstGid);
    if (source != nullptr) {
        std::string storage;
        return readExternal(map, element, tmxAttributeView(source, storage), mapName, set);
    }
    return readBody(map, element, mapName, set);
}

} // namespace engine
