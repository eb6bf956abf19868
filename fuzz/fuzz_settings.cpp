// The settings reader on any text: every problem names a line of the text, and whatever the text
// says, the volumes stay within 0 to 100.

#include "game/app/desktop_settings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::ReadSettings read = game::parseSettings(text);
    const long lines = std::count(text.begin(), text.end(), '\n') + 1;
    for (const game::SettingsProblem& problem : read.problems) {
        if (problem.line < 1 || problem.line > lines || problem.reason.empty()) {
            __builtin_trap();
        }
    }
    const game::DesktopSettings& settings = read.settings;
    if (settings.musicVolume < 0 || settings.musicVolume > 100 || settings.effectsVolume < 0 ||
        settings.effectsVolume > 100) {
        __builtin_trap();
    }
    return 0;
}
