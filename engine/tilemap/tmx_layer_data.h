#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a decoder saw of the GIDs it produced: every bit set in any of them (so flags can be
// found without another pass) and the largest one.
struct TmxLayerSummary {
    std::uint32_t allBits = 0;
    std::uint32_t largest = 0;
};

// "the layer data holds 11 tiles, width × height is 12" (with "more than" when `atLeast`).
std::string tmxLayerCountFault(std::size_t got, std::size_t expected, bool atLeast = false);

// Decodes a layer's <data> element (plain <tile> children, CSV, or base64 with no compression,
// zlib or gzip) into exactly `expected` GIDs, flag bits still set. On any fault — an unknown
// encoding, corrupt base64 or compressed data, more or fewer values than `expected` — returns
// false and says what was wrong in `fault`.
bool decodeTmxLayerData(const pugi::xml_node& data, std::size_t expected, std::vector<std::uint32_t>& gids,
                        TmxLayerSummary& summary, std::string& fault);

} // namespace engine
