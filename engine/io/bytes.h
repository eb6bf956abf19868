#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The contents of a file, or of a base64 block, as raw bytes.
using Bytes = std::vector<std::uint8_t>;

} // namespace engine
