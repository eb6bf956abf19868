#include "engine/base/log.h"
#include "engine/io/xml_document.h"
#include "engine/tilemap/tmx_budget.h"
#include "engine/tilemap/tmx_layer_data.h"
#include "engine/tilemap/tmx_template.h"
#include "engine/tilemap/tmx_tileset_reader.h"
#include "engine/tilemap/tmx_xml.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kMaxEdgeTiles = kTmxMaxEdgeTiles;
constexpr int kMaxTilePixels = kTmxMaxTilePixels;
// Group layers inside group layers deeper than this are refused (Tiled nests two or three).
constexpr int kMaxGroupDepth = 32;

// The shape an <object>'s child element gives it; its <properties> come out of the same pass.
TmxObjectShape shapeAndProperties(const pugi::xml_node& object, pugi::xml_node& properties) {
    TmxObjectShape shape = TmxObjectShape::Rectangle;
    for (const pugi::xml_node child : tmxEachChild(object)) {
        const char* name = child.name();
        if (tmxNameIs(name, "properties")) {
            properties = child;
        } else if (tmxNameIs(name, "point")) {
            shape = TmxObjectShape::Point;
        } else if (tmxNameIs(name, "ellipse")) {
            shape = TmxObjectShape::Ellipse;
        } else if (tmxNameIs(name, "polygon")) {
            shape = TmxObjectShape::Polygon;
        } else if (tmxNameIs(name, "polyline")) {
            shape = TmxObjectShape::Polyline;
        } else if (tmxNameIs(name, "text")) {
            shape = TmxObjectShape::Text;
        }
    }
    return shape;
}

} // namespace

// Turns a parsed TMX document into a template. Every reader logs its own fault and returns false;
// the first fault ends the parse.
class TmxParser {
public:
    TmxParser(const XmlDocument& document, TmxTemplate& map) : document_(document), map_(map) {}

    bool parse() {
        const pugi::xml_node root = document_.root();
        return readMapAttributes(root) && readChildren(root, 0) && orderTilesets() &&
               (reportStrayGids(), true);
    }

private:
    bool fail(const pugi::xml_node& node, const std::string& reason) {
        document_.fault(node, reason);
        return false;
    }

    bool readMapAttributes(const pugi::xml_node& root) {
        if (!tmxNameIs(root.name(), "map")) {
            return fail(root, "not a TMX map (the root element is <" + std::string(root.name()) + ">)");
        }
        const auto [orientation, infinite, width, height, tileWidth, tileHeight] =
            tmxAttributes<"orientation", "infinite", "width", "height", "tilewidth", "tileheight">(root);
        std::string orientationText;
        const std::string_view orientationName = tmxAttributeView(orientation, orientationText);
        if (!orientationName.empty() && orientationName != "orthogonal") {
            return fail(root, "orientation \"" + std::string(orientationName) +
                                  "\" is not supported, only orthogonal");
        }
        std::string infiniteText;
        if (tmxAttributeView(infinite, infiniteText) == "1") {
            return fail(root, "infinite maps are not supported");
        }
        if (!tmxRequiredInt(document_, root, "width", width, 1, kMaxEdgeTiles, map_.width_) ||
            !tmxRequiredInt(document_, root, "height", height, 1, kMaxEdgeTiles, map_.height_) ||
            !tmxRequiredInt(document_, root, "tilewidth", tileWidth, 1, kMaxTilePixels, map_.tileWidth_) ||
            !tmxRequiredInt(document_, root, "tileheight", tileHeight, 1, kMaxTilePixels, map_.tileHeight_)) {
            return false;
        }
        if (static_cast<long long>(map_.width_) * map_.height_ > kTmxMaxMapCells) {
            return fail(root,
                        "the map is larger than the budget of " + std::to_string(kTmxMaxMapCells) + " tiles");
        }
        countLayersAndReadProperties(root);
        return true;
    }

    // The map's first <properties>, in one pass over its children that also counts its layers, so
    // the list of layers is sized once (a growing list would move every layer read so far). Layers
    // inside group layers are not counted and only make the list grow.
    void countLayersAndReadProperties(const pugi::xml_node& root) {
        std::size_t layers = 0;
        bool propertiesRead = false;
        for (const pugi::xml_node child : tmxEachChild(root)) {
            const char* name = child.name();
            if (tmxNameIs(name, "layer")) {
                ++layers;
            } else if (tmxNameIs(name, "properties") && !propertiesRead) {
                map_.properties_ = tmxPropertiesOf(child);
                propertiesRead = true;
            }
        }
        map_.layers_.reserve(layers);
    }

    // Tilesets, layers and object groups in file order; group layers are flattened into it.
    bool readChildren(const pugi::xml_node& parent, int depth) {
        for (const pugi::xml_node child : tmxEachChild(parent)) {
            const char* name = child.name();
            bool ok = true;
            if (tmxNameIs(name, "tileset") && depth == 0) {
                ok = map_.tilesets_.size() < static_cast<std::size_t>(kTmxMaxTilesets)
                         ? readTmxTileset(document_, child, map_.name_, map_.tilesets_.emplace_back())
                         : fail(child, "the map has more tilesets than the budget of " +
                                           std::to_string(kTmxMaxTilesets));
            } else if (tmxNameIs(name, "layer")) {
                ok = readLayer(child);
            } else if (tmxNameIs(name, "objectgroup")) {
                ok = readObjectGroup(child);
            } else if (tmxNameIs(name, "group")) {
                ok = depth < kMaxGroupDepth ? readChildren(child, depth + 1)
                                            : fail(child, "group layers are nested too deeply");
            }
            if (!ok) {
                return false;
            }
        }
        return true;
    }

    bool orderTilesets() {
        auto& sets = map_.tilesets_;
        const auto before = [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; };
        // Tiled writes tilesets in order already; a sort would still copy them through a buffer.
        if (!std::is_sorted(sets.begin(), sets.end(), before)) {
            std::stable_sort(sets.begin(), sets.end(), before);
        }
        for (std::size_t i = 1; i < sets.size(); ++i) {
            if (sets[i].firstGid == sets[i - 1].firstGid) {
                return fail(document_.root(),
                            "two tilesets have firstgid " + std::to_string(sets[i].firstGid));
            }
        }
        return true;
    }

    // Each reader below fills its item in place at the end of the map's list: a fault ends the
    // whole parse, so a half-read item is never seen.
    bool readLayer(const pugi::xml_node& element) {
        if (map_.layers_.size() >= static_cast<std::size_t>(kTmxMaxLayers)) {
            return fail(element,
                        "the map has more layers than the budget of " + std::to_string(kTmxMaxLayers));
        }
        TmxLayer& layer = map_.layers_.emplace_back();
        const auto [name, width, height, opacity, visible] =
            tmxAttributes<"name", "width", "height", "opacity", "visible">(element);
        tmxAssign(layer.name, name);
        layer.width = map_.width_;
        layer.height = map_.height_;
        if (!tmxOptionalInt(document_, element, "width", width, 1, kMaxEdgeTiles, layer.width) ||
            !tmxOptionalInt(document_, element, "height", height, 1, kMaxEdgeTiles, layer.height) ||
            !tmxOpacity(document_, element, opacity, layer.opacity)) {
            return false;
        }
        const long long cells = static_cast<long long>(layer.width) * layer.height;
        // Checked before the layer's cells are decoded, so a map past the budget never holds them.
        cellsInLayers_ += cells;
        if (cellsInLayers_ > kTmxMaxMapCells) {
            return fail(element, "layer \"" + layer.name + "\" takes the map's layers past the budget of " +
                                     std::to_string(kTmxMaxMapCells) + " tiles in all");
        }
        layer.visible = tmxVisible(visible);
        pugi::xml_node data;
        readLayerChildren(element, layer, data);
        if (!data) {
            return fail(element, "layer \"" + layer.name + "\" has no <data>");
        }
        std::string fault;
        TmxLayerSummary summary;
        if (!decodeTmxLayerData(data, static_cast<std::size_t>(cells), layer.gids, summary, fault)) {
            return fail(data, "layer \"" + layer.name + "\": " + fault);
        }
        largestGid_ = std::max(largestGid_, splitFlags(layer, summary));
        return true;
    }

    // The layer's first <properties> and first <data>, in one pass over its children.
    static void readLayerChildren(const pugi::xml_node& element, TmxLayer& layer, pugi::xml_node& data) {
        bool propertiesRead = false;
        bool dataFound = false;
        for (const pugi::xml_node child : tmxEachChild(element)) {
            const char* name = child.name();
            if (tmxNameIs(name, "data") && !dataFound) {
                data = child;
                dataFound = true;
            } else if (tmxNameIs(name, "properties") && !propertiesRead) {
                layer.properties = tmxPropertiesOf(child);
                propertiesRead = true;
            }
        }
    }

    // Clears the flag bits from every GID, keeping them aside, when some cell has any (few maps
    // flip tiles). Returns the largest GID of the layer without its flags.
    static std::uint32_t splitFlags(TmxLayer& layer, const TmxLayerSummary& summary) {
        if ((summary.allBits & kTmxGidFlags) == 0) {
            return summary.largest;
        }
        std::uint32_t largest = 0;
        layer.flags.assign(layer.gids.size(), 0);
        for (std::size_t i = 0; i < layer.gids.size(); ++i) {
            layer.flags[i] = static_cast<std::uint8_t>(layer.gids[i] >> 28);
            layer.gids[i] &= ~kTmxGidFlags;
            largest = std::max(largest, layer.gids[i]);
        }
        return largest;
    }

    bool readObjectGroup(const pugi::xml_node& element) {
        TmxObjectGroup& group = map_.objectGroups_.emplace_back();
        const auto [name, visible, opacity] = tmxAttributes<"name", "visible", "opacity">(element);
        tmxAssign(group.name, name);
        group.visible = tmxVisible(visible);
        if (!tmxOpacity(document_, element, opacity, group.opacity)) {
            return false;
        }
        group.objects.reserve(countObjectsAndReadProperties(element, group));
        for (const pugi::xml_node child : tmxEachChild(element)) {
            if (tmxNameIs(child.name(), "object") && !readObject(child, group.objects.emplace_back())) {
                return false;
            }
        }
        return true;
    }

    // The group's first <properties>, and how many objects it holds, in one pass over its children.
    static std::size_t countObjectsAndReadProperties(const pugi::xml_node& element, TmxObjectGroup& group) {
        std::size_t objects = 0;
        bool propertiesRead = false;
        for (const pugi::xml_node child : tmxEachChild(element)) {
            const char* name = child.name();
            if (tmxNameIs(name, "object")) {
                ++objects;
            } else if (tmxNameIs(name, "properties") && !propertiesRead) {
                group.properties = tmxPropertiesOf(child);
                propertiesRead = true;
            }
        }
        return objects;
    }

    // One pass over the attributes: an object has many and maps have many objects.
    bool readObjectAttributes(const pugi::xml_node& node, TmxObject& object) {
        bool ok = true;
        bool typed = false;
        for (const pugi::xml_attribute attribute : tmxEachAttribute(node)) {
            const char* name = attribute.name();
            if (tmxNameIs(name, "x")) {
                ok = tmxFloatValue(document_, node, "x", attribute.value(), object.x);
            } else if (tmxNameIs(name, "y")) {
                ok = tmxFloatValue(document_, node, "y", attribute.value(), object.fileY);
            } else if (tmxNameIs(name, "width")) {
                ok = tmxFloatValue(document_, node, "width", attribute.value(), object.width);
            } else if (tmxNameIs(name, "height")) {
                ok = tmxFloatValue(document_, node, "height", attribute.value(), object.height);
            } else if (tmxNameIs(name, "id")) {
                ok = tmxIntValue(document_, node, "id", attribute.value(), 0, 1 << 30, object.id);
            } else if (tmxNameIs(name, "gid")) {
                ok = tmxGidValue(document_, node, "gid", attribute.value(), object.gid);
            } else if (tmxNameIs(name, "name")) {
                tmxAssign(object.name, attribute.value());
            } else if (tmxNameIs(name, "type") || (tmxNameIs(name, "class") && !typed)) {
                // Tiled 1.9 wrote the object's type as "class"; 1.8 and 1.10 write "type".
                tmxAssign(object.type, attribute.value());
                typed = tmxNameIs(name, "type");
            } else if (tmxNameIs(name, "visible")) {
                object.visible = tmxVisible(attribute.value());
            }
            if (!ok) {
                return false;
            }
        }
        return true;
    }

    bool readObject(const pugi::xml_node& node, TmxObject& object) {
        if (!readObjectAttributes(node, object)) {
            return false;
        }
        object.gid &= ~kTmxGidFlags;
        pugi::xml_node properties;
        object.shape = shapeAndProperties(node, properties);
        if (object.gid != 0) {
            object.shape = TmxObjectShape::Tile;
        }
        if (!tmxIsNull(properties)) {
            object.properties = tmxPropertiesOf(properties);
        }
        // The engine's y runs up from the map's bottom edge to the object's bottom edge. A tile
        // object's file y already is its bottom; every other shape's file y is its top.
        const float bottom =
            object.shape == TmxObjectShape::Tile ? object.fileY : object.fileY + object.height;
        object.y = static_cast<float>(map_.pixelHeight()) - bottom;
        return true;
    }

    // A GID that no tileset covers is kept (the cell reads back as it was written) but has no
    // tileset and no properties. Said once per map, with the first such cell.
    // True when the tilesets cover every GID from 1 to the largest in the map without a gap, which
    // saves looking at each cell of an ordinary map.
    bool tilesetsCoverEveryGid() const {
        std::uint32_t next = 1;
        for (const TmxTileset& set : map_.tilesets_) {
            if (set.firstGid != next) {
                return false;
            }
            next = set.firstGid + set.gidCount();
        }
        return largestGid_ < next;
    }

    void reportStrayGids() const {
        if (tilesetsCoverEveryGid()) {
            return;
        }
        std::size_t count = 0;
        std::string first;
        for (const TmxLayer& layer : map_.layers_) {
            for (std::size_t i = 0; i < layer.gids.size(); ++i) {
                const std::uint32_t gid = layer.gids[i];
                if (gid == 0 || map_.tilesetForGid(gid) != nullptr) {
                    continue;
                }
                if (count++ == 0) {
                    const std::size_t width = static_cast<std::size_t>(layer.width);
                    first = "layer \"" + layer.name + "\" holds GID " + std::to_string(gid) + " at (" +
                            std::to_string(i % width) + ", " + std::to_string(i / width) + ")";
                }
            }
        }
        if (count > 0) {
            log(document_.label() + ": " + first + ", beyond every tileset" +
                (count > 1 ? " (" + std::to_string(count) + " such cells)" : std::string()));
        }
    }

    const XmlDocument& document_;
    TmxTemplate& map_;
    std::uint32_t largestGid_ = 0;
    long long cellsInLayers_ = 0;
};

std::shared_ptr<const TmxTemplate> TmxTemplate::parse(std::span<const std::uint8_t> bytes, std::string name,
                                                      std::string label) {
    XmlDocument document;
    if (!document.load(bytes, std::move(label), kTmxParseOptions)) {
        return nullptr;
    }
    auto map = std::make_shared<TmxTemplate>();
    map->name_ = std::move(name);
    if (!TmxParser(document, *map).parse()) {
        return nullptr;
    }
    return map;
}

} // namespace engine
