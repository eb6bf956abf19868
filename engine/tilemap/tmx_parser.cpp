#include "engine/base/log.h"
#include "engine/io/xml_document.h"
#include "engine/tilemap/tmx_layer_data.h"
#include "engine/tilemap/tmx_template.h"
#include "engine/tilemap/tmx_tileset_reader.h"
#include "engine/tilemap/tmx_xml.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace engine {
namespace {

// Largest map edge, in tiles, and most cells in one layer. Far beyond any level of the game; they
// keep a hostile file from making the loader allocate gigabytes.
constexpr int kMaxEdgeTiles = 1 << 16;
constexpr long long kMaxLayerCells = 1 << 22;
constexpr int kMaxTilePixels = 4096;
// Group layers inside group layers deeper than this are refused (Tiled nests two or three).
constexpr int kMaxGroupDepth = 32;

// The shape an <object>'s child element gives it; its <properties> come out of the same pass.
TmxObjectShape shapeAndProperties(const pugi::xml_node& object, pugi::xml_node& properties) {
    TmxObjectShape shape = TmxObjectShape::Rectangle;
    for (const pugi::xml_node& child : object.children()) {
        const std::string_view name = child.name();
        if (name == "properties") {
            properties = child;
        } else if (name == "point") {
            shape = TmxObjectShape::Point;
        } else if (name == "ellipse") {
            shape = TmxObjectShape::Ellipse;
        } else if (name == "polygon") {
            shape = TmxObjectShape::Polygon;
        } else if (name == "polyline") {
            shape = TmxObjectShape::Polyline;
        } else if (name == "text") {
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
        if (std::strcmp(root.name(), "map") != 0) {
            return fail(root, "not a TMX map (the root element is <" + std::string(root.name()) + ">)");
        }
        const std::string_view orientation = root.attribute("orientation").value();
        if (!orientation.empty() && orientation != "orthogonal") {
            return fail(root,
                        "orientation \"" + std::string(orientation) + "\" is not supported, only orthogonal");
        }
        if (std::string_view(root.attribute("infinite").value()) == "1") {
            return fail(root, "infinite maps are not supported");
        }
        if (!tmxRequiredInt(document_, root, "width", 1, kMaxEdgeTiles, map_.width_) ||
            !tmxRequiredInt(document_, root, "height", 1, kMaxEdgeTiles, map_.height_) ||
            !tmxRequiredInt(document_, root, "tilewidth", 1, kMaxTilePixels, map_.tileWidth_) ||
            !tmxRequiredInt(document_, root, "tileheight", 1, kMaxTilePixels, map_.tileHeight_)) {
            return false;
        }
        if (static_cast<long long>(map_.width_) * map_.height_ > kMaxLayerCells) {
            return fail(root, "the map is larger than " + std::to_string(kMaxLayerCells) + " tiles");
        }
        map_.properties_ = tmxReadProperties(root);
        return true;
    }

    // Tilesets, layers and object groups in file order; group layers are flattened into it.
    bool readChildren(const pugi::xml_node& parent, int depth) {
        for (const pugi::xml_node& child : parent.children()) {
            const std::string_view name = child.name();
            bool ok = true;
            if (name == "tileset" && depth == 0) {
                ok = readTileset(child);
            } else if (name == "layer") {
                ok = readLayer(child);
            } else if (name == "objectgroup") {
                ok = readObjectGroup(child);
            } else if (name == "group") {
                ok = depth < kMaxGroupDepth ? readChildren(child, depth + 1)
                                            : fail(child, "group layers are nested too deeply");
            }
            if (!ok) {
                return false;
            }
        }
        return true;
    }

    bool readTileset(const pugi::xml_node& element) {
        auto set = readTmxTileset(document_, element, map_.name_);
        if (!set) {
            return false;
        }
        map_.tilesets_.push_back(std::move(*set));
        return true;
    }

    bool orderTilesets() {
        auto& sets = map_.tilesets_;
        std::stable_sort(sets.begin(), sets.end(),
                         [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
        for (std::size_t i = 1; i < sets.size(); ++i) {
            if (sets[i].firstGid == sets[i - 1].firstGid) {
                return fail(document_.root(),
                            "two tilesets have firstgid " + std::to_string(sets[i].firstGid));
            }
        }
        return true;
    }

    bool readLayer(const pugi::xml_node& element) {
        TmxLayer layer;
        layer.name = element.attribute("name").value();
        layer.width = map_.width_;
        layer.height = map_.height_;
        if (!tmxOptionalInt(document_, element, "width", 1, kMaxEdgeTiles, layer.width) ||
            !tmxOptionalInt(document_, element, "height", 1, kMaxEdgeTiles, layer.height) ||
            !tmxOpacity(document_, element, layer.opacity)) {
            return false;
        }
        const long long cells = static_cast<long long>(layer.width) * layer.height;
        if (cells > kMaxLayerCells) {
            return fail(element, "layer \"" + layer.name + "\" is larger than " +
                                     std::to_string(kMaxLayerCells) + " tiles");
        }
        layer.visible = tmxVisible(element);
        layer.properties = tmxReadProperties(element);
        const pugi::xml_node data = element.child("data");
        if (!data) {
            return fail(element, "layer \"" + layer.name + "\" has no <data>");
        }
        std::string fault;
        TmxLayerSummary summary;
        if (!decodeTmxLayerData(data, static_cast<std::size_t>(cells), layer.gids, summary, fault)) {
            return fail(data, "layer \"" + layer.name + "\": " + fault);
        }
        largestGid_ = std::max(largestGid_, splitFlags(layer, summary));
        map_.layers_.push_back(std::move(layer));
        return true;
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
        TmxObjectGroup group;
        group.name = element.attribute("name").value();
        group.visible = tmxVisible(element);
        group.properties = tmxReadProperties(element);
        if (!tmxOpacity(document_, element, group.opacity)) {
            return false;
        }
        const auto objects = element.children("object");
        group.objects.reserve(static_cast<std::size_t>(std::distance(objects.begin(), objects.end())));
        for (const pugi::xml_node& node : objects) {
            TmxObject object;
            if (!readObject(node, object)) {
                return false;
            }
            group.objects.push_back(std::move(object));
        }
        map_.objectGroups_.push_back(std::move(group));
        return true;
    }

    // One pass over the attributes: an object has many and maps have many objects.
    bool readObjectAttributes(const pugi::xml_node& node, TmxObject& object) {
        bool ok = true;
        bool typed = false;
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "x") {
                ok = tmxFloatValue(document_, node, attribute, object.x);
            } else if (name == "y") {
                ok = tmxFloatValue(document_, node, attribute, object.fileY);
            } else if (name == "width") {
                ok = tmxFloatValue(document_, node, attribute, object.width);
            } else if (name == "height") {
                ok = tmxFloatValue(document_, node, attribute, object.height);
            } else if (name == "id") {
                ok = tmxIntValue(document_, node, attribute, 0, 1 << 30, object.id);
            } else if (name == "gid") {
                ok = tmxGidValue(document_, node, attribute, object.gid);
            } else if (name == "name") {
                object.name = attribute.value();
            } else if (name == "type" || (name == "class" && !typed)) {
                // Tiled 1.9 wrote the object's type as "class"; 1.8 and 1.10 write "type".
                object.type = attribute.value();
                typed = name == "type";
            } else if (name == "visible") {
                object.visible = std::string_view(attribute.value()) != "0";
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
        object.properties = tmxPropertiesOf(properties);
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
};

std::shared_ptr<const TmxTemplate> TmxTemplate::parse(std::span<const std::uint8_t> bytes, std::string name,
                                                      std::string label) {
    XmlDocument document;
    if (!document.load(bytes, std::move(label))) {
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
