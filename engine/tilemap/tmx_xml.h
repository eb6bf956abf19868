#pragma once

#include "engine/io/xml_document.h"
#include "engine/tilemap/tmx_properties.h"

#include <pugixml.hpp>

#include <cstdint>

namespace engine {

// Readers of TMX attributes that check what they read. Each logs one fault at the element
// ("file:line:column: …") and returns false when the attribute is malformed or out of its range.
// The value forms read one attribute already found; the named forms look it up, and leave `out`
// unchanged when an optional attribute is absent.
bool tmxIntValue(const XmlDocument& document, const pugi::xml_node& node,
                 const pugi::xml_attribute& attribute, int min, int max, int& out);
bool tmxFloatValue(const XmlDocument& document, const pugi::xml_node& node,
                   const pugi::xml_attribute& attribute, float& out);
bool tmxGidValue(const XmlDocument& document, const pugi::xml_node& node,
                 const pugi::xml_attribute& attribute, std::uint32_t& out);

bool tmxRequiredInt(const XmlDocument& document, const pugi::xml_node& node, const char* name, int min,
                    int max, int& out);
bool tmxOptionalInt(const XmlDocument& document, const pugi::xml_node& node, const char* name, int min,
                    int max, int& out);
// visible="0" hides; anything else (or nothing) shows.
bool tmxVisible(const pugi::xml_node& node);
// opacity in [0, 1], 1 when absent.
bool tmxOpacity(const XmlDocument& document, const pugi::xml_node& node, float& out);

// The properties of a <properties> element (empty for a null node).
TmxProperties tmxPropertiesOf(const pugi::xml_node& properties);
// The properties of the <properties> child of `node`.
TmxProperties tmxReadProperties(const pugi::xml_node& node);

} // namespace engine
