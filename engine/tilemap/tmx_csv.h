#pragma once

#include "engine/tilemap/tmx_layer_data.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads a CSV layer ("1,0,2,\n3,…", spaces and line breaks anywhere between values, a comma at
// the very end allowed) into exactly gids.size() GIDs, and notes their summary. `text` must end in
// a NUL just past its end (pugixml's text and std::string's both do). On a malformed value, or
// more or fewer values than the layer holds, returns false and says what was wrong in `fault`.
bool decodeTmxCsv(std::string_view text, std::vector<std::uint32_t>& gids, TmxLayerSummary& summary,
                  std::string& fault);

} // namespace engine
