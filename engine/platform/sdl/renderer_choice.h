#pragma once

#include "engine/platform/platform.h"

#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// True for the names OpenGL gives itself when it draws on the processor (Mesa's llvmpipe,
// softpipe and swrast): there, SDL's own software renderer draws the same picture for a fraction of
// the processor time, with no rasteriser threads beside it.
bool isSoftwareRasteriser(std::string_view glRendererName);

// What `start` decides from the player's wish and what OpenGL turned out to be: true to draw with
// the software renderer. `glRendererName` is empty when no OpenGL context could be had.
bool choosesSoftwareRenderer(RendererKind wanted, std::string_view glRendererName);

// The GL_RENDERER string of a context made on `window` for a moment (the window must have been
// made for OpenGL); empty when there is none.
std::string probeOpenGlRenderer(SDL_Window* window);

// Keeps a window's surface in plain memory whenever a software renderer draws into it. SDL would
// otherwise back the surface with an OpenGL texture, which on a software rasteriser costs more than
// drawing the whole frame. Must be asked for before the first renderer is made (SDL reads it once);
// a player's own SDL_FRAMEBUFFER_ACCELERATION in the environment still wins.
void keepWindowSurfaceInMemory();

// The renderer for `window` that `wanted` and the machine call for (null when SDL refuses every
// one). The window should be made for OpenGL unless `wanted` is Software, so that OpenGL can be asked
// what it draws with; Automatic logs why it takes the software renderer when it does.
SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererKind wanted);

} // namespace engine
