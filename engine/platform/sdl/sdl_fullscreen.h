#pragma once

#include <SDL.h>

namespace engine {

// Full screen for the SDL window, and back to the window exactly as it was.
//
// Under a window manager this is SDL's desktop full screen. With no window manager (an X server on
// its own, such as Xvfb or a kiosk) SDL's request changes nothing on the screen while SDL believes
// the window covers it, so the picture would be drawn for the whole screen into a window that stays
// small. There the window itself is made borderless and moved and sized over the whole display,
// which an X server does without a manager's help.
class SdlFullscreen {
public:
    // Switches; false (with a log line) when SDL refused.
    bool set(SDL_Window* window, bool fullscreen);
    bool isOn() const { return on_; }

    // Whether a window manager looks after the window's display (an X server without one answers
    // no); other video drivers always have one.
    static bool hasWindowManager(SDL_Window* window);

private:
    bool on_ = false;
    bool emulated_ = false;
    // The window as it was before it went full screen.
    SDL_Rect windowed_{};
    bool wasBordered_ = true;
};

} // namespace engine
