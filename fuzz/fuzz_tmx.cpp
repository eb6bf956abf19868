// The map reader on any bytes: a fault is a log line and a null map, never a crash, a leak or
// undefined behaviour.

#include "engine/base/log.h"
#include "engine/tilemap/tmx_template.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    const auto map = engine::TmxTemplate::parse({data, size}, "fuzz.tmx", "fuzz.tmx");
    if (map) {
        // Every cell of every layer is read back once, as play would.
        for (const auto& layer : map->layers()) {
            for (int row = 0; row < layer.height; ++row) {
                for (int column = 0; column < layer.width; ++column) {
                    (void)map->tilesetForGid(layer.gidAt(column, row));
                }
            }
        }
    }
    return 0;
}
