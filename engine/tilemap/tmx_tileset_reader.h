#pragma once

#include "engine/io/xml_document.h"
#include "engine/tilemap/tmx_template.h"

#include <string>

namespace engine {

// Reads one <tileset> element of a map into `set`: its body when it is written in the map, or the
// external .tsx file it names (found relative to the map, through the resource paths). Images are
// resolved relative to the file that names them. False after one logged fault.
bool readTmxTileset(const XmlDocument& map, const pugi::xml_node& element, const std::string& mapName,
                    TmxTileset& set);

} // namespace engine
