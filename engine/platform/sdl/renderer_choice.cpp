/*
 * Picks the SDL renderer that draws a window. For Automatic, `createWindowRenderer` makes a
 * short-lived OpenGL context to learn what OpenGL draws with, and `choosesSoftwareRenderer` weighs
 * that name; an explicit wish skips the probe. `keepWindowSurfaceInMemory` is a separate step that
 * the SDL platform takes before it starts video.
 */
#include "engine/platform/sdl/renderer_choice.h"

#include "engine/base/log.h"

#include <SDL.h>

#include <array>

namespace engine {

bool isSoftwareRasteriser(std::string_view glRendererName) {
    static constexpr std::array<std::string_view, 3> kSoftwareNames = {"llvmpipe", "softpipe", "swrast"};
    for (std::string_view name : kSoftwareNames) {
        // A case-sensitive substring match, because the driver's string usually carries more than
        // the bare name, such as LLVM details after "llvmpipe".
        if (glRendererName.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

bool choosesSoftwareRenderer(RendererKind wanted, std::string_view glRendererName) {
    switch (wanted) {
    case RendererKind::Software:
        return true;
    case RendererKind::Accelerated:
        return false;
    case RendererKind::Automatic:
        break;
    }
    // An empty name matches nothing, so Automatic without an OpenGL context answers false and an
    // accelerated renderer is tried first.
    return isSoftwareRasteriser(glRendererName);
}

std::string probeOpenGlRenderer(SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return {};
    }
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    // Copied while the context still exists, since the string belongs to OpenGL and may not
    // outlive it.
    std::string result = name != nullptr ? reinterpret_cast<const char*>(name) : "";
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    return result;
}

void keepWindowSurfaceInMemory() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererKind wanted) {
    const std::string glName = wanted == RendererKind::Automatic ? probeOpenGlRenderer(window) : "";
    if (choosesSoftwareRenderer(wanted, glName)) {
        if (wanted == RendererKind::Automatic) {
            logf(LogLevel::Info,
                 "platform: OpenGL draws on the processor here (%s); drawing with the software renderer "
                 "instead (--renderer accelerated keeps OpenGL)",
                 glName.c_str());
        }
        // -1 lets SDL take its first driver that supports the flags. There is no second try on
        // this path: a null goes straight to the caller.
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        // No graphics driver: the software renderer is slower but draws the same picture.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

} // namespace engine
