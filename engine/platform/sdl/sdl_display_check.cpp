#include "engine/platform/sdl/sdl_display_check.h"

#include "engine/base/log.h"

#include <SDL.h>

#include <string_view>

namespace engine {
namespace {

bool isInvisibleDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// The driver the user asked for by name, through the environment or the hint; empty when SDL chose.
std::string_view requestedDriver() {
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return hint != nullptr ? std::string_view(hint) : std::string_view();
}

} // namespace

bool hasRealDisplay() {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current != nullptr ? current : "";
    if (!isInvisibleDriver(driver) || requestedDriver().find(driver) != std::string_view::npos) {
        return true;
    }
    logf(LogLevel::Error,
         "platform: no display to open a window on (SDL could only offer its \"%s\" video driver); "
         "check DISPLAY or WAYLAND_DISPLAY, or run with --headless",
         current);
    return false;
}

} // namespace engine
