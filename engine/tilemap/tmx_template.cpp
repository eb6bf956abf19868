/*
 * Answers lookups on a parsed map: the GID and flags in a cell, the tileset owning a GID, and the
 * values a tile or object carries. For a tile's properties, the flag bits are masked off, the
 * owner is found, and its firstGid is subtracted to give the local id. Both searches are binary,
 * so tilesets_ and tiles must stay sorted. Loading finds and reads the file before parse sees its
 * bytes.
 */
#include "engine/tilemap/tmx_template.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

std::string numberText(float value) {
    char buffer[32];
    // to_chars writes no terminator, so result.ptr marks the end; 1.5f becomes "1.5".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::uint32_t TmxTileset::gidCount() const {
    std::uint32_t count = tileCount > 0 ? static_cast<std::uint32_t>(tileCount) : 0;
    if (!tiles.empty()) {
        // The last id is the highest. With tileCount 4 and a last id of 9, the count is 10.
        count = std::max(count, tiles.back().first + 1);
    }
    return count;
}

const TmxProperties* TmxTileset::tileProperties(std::uint32_t id) const {
    const auto found =
        std::lower_bound(tiles.begin(), tiles.end(), id,
                         [](const auto& tile, std::uint32_t wanted) { return tile.first < wanted; });
    // lower_bound may stop at a higher id when the wanted one is absent, hence the equality test.
    if (found == tiles.end() || found->first != id || found->second.empty()) {
        return nullptr;
    }
    return &found->second;
}

std::uint32_t TmxLayer::gidAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    // In a layer 10 wide, column 3 of row 2 is index 23; gids must hold width * height entries.
    return gids[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

std::uint32_t TmxLayer::flagsAt(int x, int y) const {
    if (flags.empty() || x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    const std::size_t cell =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    // A stored 0x8 comes back as kTmxFlipHorizontal.
    return static_cast<std::uint32_t>(flags[cell]) << 28;
}

std::string TmxObject::text(std::string_view key) const {
    if (key == "x") {
        return numberText(x);
    }
    if (key == "y") {
        return numberText(y);
    }
    if (key == "width") {
        return numberText(width);
    }
    if (key == "height") {
        return numberText(height);
    }
    if (key == "name") {
        return name;
    }
    if (key == "type") {
        return type;
    }
    if (key == "id") {
        return std::to_string(id);
    }
    // A custom property called "x" or "name" is never reached, as the object's own field answers
    // first.
    return properties.text(key);
}

const TmxTileset* TmxTemplate::tilesetForGid(std::uint32_t gid) const {
    gid &= ~kTmxGidFlags;
    if (gid == 0) {
        return nullptr;
    }
    // The owner is the tileset with the largest first GID not above `gid`.
    const auto after =
        std::upper_bound(tilesets_.begin(), tilesets_.end(), gid,
                         [](std::uint32_t wanted, const TmxTileset& set) { return wanted < set.firstGid; });
    if (after == tilesets_.begin()) {
        return nullptr;
    }
    const TmxTileset& owner = *std::prev(after);
    // With first GIDs 1 and 101, GID 150 is local id 49 of the second tileset. The subtraction
    // cannot wrap, because the owner's firstGid is at most gid; the count check rejects GIDs past
    // its end.
    return gid - owner.firstGid < owner.gidCount() ? &owner : nullptr;
}

const TmxProperties* TmxTemplate::propertiesForGid(std::uint32_t gid) const {
    const TmxTileset* owner = tilesetForGid(gid);
    if (owner == nullptr) {
        return nullptr;
    }
    return owner->tileProperties((gid & ~kTmxGidFlags) - owner->firstGid);
}

const TmxLayer* TmxTemplate::layerNamed(std::string_view wanted) const {
    for (const TmxLayer& layer : layers_) {
        if (layer.name == wanted) {
            return &layer;
        }
    }
    return nullptr;
}

const TmxObjectGroup* TmxTemplate::objectGroupNamed(std::string_view wanted) const {
    for (const TmxObjectGroup& group : objectGroups_) {
        if (group.name == wanted) {
            return &group;
        }
    }
    return nullptr;
}

std::uint32_t TmxTemplate::gidAt(std::string_view layerName, int x, int y) const {
    const TmxLayer* layer = layerNamed(layerName);
    return layer != nullptr ? layer->gidAt(x, y) : 0;
}

std::shared_ptr<const TmxTemplate> TmxTemplate::load(std::string_view name) {
    const std::string path = ResourcePaths::shared().fullPathFor(name);
    if (path.empty()) {
        // A name that is not acceptable returns null without this message.
        if (ResourcePaths::isAcceptableName(name)) {
            log(std::string(name) + ": tile map not found");
        }
        return nullptr;
    }
    const auto bytes = ResourcePaths::readPath(path);
    if (!bytes) {
        log(path + ": tile map cannot be read");
        return nullptr;
    }
    return parse(*bytes, std::string(name), path);
}

} // namespace engine
