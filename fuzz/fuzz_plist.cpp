// The property-list reader, and the sprite-sheet and tunables readers on what it gives, on any bytes.

#include "engine/base/log.h"
#include "engine/io/plist.h"
#include "engine/sprite/sprite_sheet.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    const auto root = engine::parsePlist({data, size}, "fuzz.plist");
    if (root) {
        (void)engine::readSpriteSheet(*root, "fuzz.plist");
        if (root->isDict()) {
            for (const engine::PlistValue& value : root->items()) {
                (void)value.asText();
            }
        }
    }
    return 0;
}
