#pragma once

#include "engine/io/bytes.h"

#include <optional>
#include <string_view>

namespace engine {

// Decodes standard base64 (RFC 4648, "+/" alphabet). Whitespace anywhere in the text is skipped,
// since both plists and tile maps wrap their blocks over several indented lines. Padding is
// optional at the very end only. Any other character, or a dangling single symbol, makes the text
// corrupt and the result empty.
std::optional<Bytes> decodeBase64(std::string_view text);

} // namespace engine
