// The script parser on any text: a line it does not understand is an error with its number.

#include "game/app/script/script_command.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const game::ParsedScript script =
        game::parseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (script.error && script.error->line < 1) {
        __builtin_trap(); // an error always names the line it is on
    }
    return 0;
}
