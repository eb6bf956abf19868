// The replay reader on any text: what it accepts holds only what a real session can (no event after
// the end), and what the recorder writes from it, the reader reads back to the very same text.

#include "game/app/replay/replay.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const game::ReplayRead read =
        game::readReplay(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.replay) {
        if (read.error.empty()) {
            __builtin_trap(); // a refusal always says why
        }
        return 0;
    }
    const game::Replay& replay = *read.replay;
    if (!replay.events.empty() && replay.events.back().frame > replay.endFrame) {
        __builtin_trap();
    }
    const std::string written = game::writeReplay(replay);
    const game::ReplayRead again = game::readReplay(written);
    if (!again.replay || game::writeReplay(*again.replay) != written) {
        __builtin_trap();
    }
    return 0;
}
