#pragma once

namespace engine {

// True when SDL's video driver shows a window to somebody. When no display can be reached (DISPLAY
// unset or pointing nowhere), SDL quietly falls back to its offscreen driver and the game would run
// invisibly until killed; that is refused with an error line saying what to do instead. A driver
// the user chose by name (SDL_VIDEODRIVER=offscreen or dummy, as tests do) is taken as asked.
// Call after the video subsystem started.
bool hasRealDisplay();

} // namespace engine
