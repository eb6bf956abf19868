#include "engine/tilemap/tmx_xml.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace engine {
namespace {

template <class Number> bool parseWhole(std::string_view text, Number& number) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool valueFault(const XmlDocument& document, const pugi::xml_node& node, const pugi::xml_attribute& attribute,
                const std::string& expected) {
    document.fault(node, "<" + std::string(node.name()) + "> attribute " + attribute.name() + "=\"" +
                             attribute.value() + "\" is not " + expected);
    return false;
}

} // namespace

bool tmxIntValue(const XmlDocument& document, const pugi::xml_node& node,
                 const pugi::xml_attribute& attribute, int min, int max, int& out) {
    int value = 0;
    if (!parseWhole(attribute.value(), value) || value < min || value > max) {
        return valueFault(document, node, attribute,
                          "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    }
    out = value;
    return true;
}

bool tmxFloatValue(const XmlDocument& document, const pugi::xml_node& node,
                   const pugi::xml_attribute& attribute, float& out) {
    float value = 0;
    if (!parseWhole(attribute.value(), value)) {
        return valueFault(document, node, attribute, "a number");
    }
    out = value;
    return true;
}

bool tmxGidValue(const XmlDocument& document, const pugi::xml_node& node,
                 const pugi::xml_attribute& attribute, std::uint32_t& out) {
    std::uint32_t value = 0;
    if (!parseWhole(attribute.value(), value)) {
        return valueFault(document, node, attribute, "an unsigned 32-bit number");
    }
    out = value;
    return true;
}

bool tmxOptionalInt(const XmlDocument& document, const pugi::xml_node& node, const char* name, int min,
                    int max, int& out) {
    const pugi::xml_attribute attribute = node.attribute(name);
    return !attribute || tmxIntValue(document, node, attribute, min, max, out);
}

bool tmxRequiredInt(const XmlDocument& document, const pugi::xml_node& node, const char* name, int min,
                    int max, int& out) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) {
        document.fault(node, "<" + std::string(node.name()) + "> has no " + name + " attribute");
        return false;
    }
    return tmxIntValue(document, node, attribute, min, max, out);
}

bool tmxVisible(const pugi::xml_node& node) {
    return std::string_view(node.attribute("visible").value()) != "0";
}

bool tmxOpacity(const XmlDocument& document, const pugi::xml_node& node, float& out) {
    out = 1.0f;
    const pugi::xml_attribute attribute = node.attribute("opacity");
    if (attribute && !tmxFloatValue(document, node, attribute, out)) {
        return false;
    }
    out = std::clamp(out, 0.0f, 1.0f);
    return true;
}

TmxProperties tmxPropertiesOf(const pugi::xml_node& list) {
    TmxProperties properties;
    for (const pugi::xml_node& property : list.children("property")) {
        TmxProperty item;
        item.name = property.attribute("name").value();
        item.type = tmxPropertyType(property.attribute("type").value());
        // A multi-line string is written as the element's text instead of a value attribute.
        const pugi::xml_attribute value = property.attribute("value");
        item.value = value ? value.value() : property.text().get();
        properties.add(std::move(item));
    }
    return properties;
}

TmxProperties tmxReadProperties(const pugi::xml_node& node) {
    return tmxPropertiesOf(node.child("properties"));
}

} // namespace engine
