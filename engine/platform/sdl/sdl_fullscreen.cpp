/*
 * Puts an SDL window on the whole screen and back, by one of two routes. On the way in it saves
 * the window's place, size and border, then asks X11 whether a window manager is present to choose
 * between SDL's own full screen and resizing the window by hand. The way back follows the route
 * remembered from the way in and restores what was saved.
 */
#include "engine/platform/sdl/sdl_fullscreen.h"

#include "engine/base/log.h"

#include <SDL_syswm.h>

#include <cstring>

#ifdef JADE_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace engine {

bool SdlFullscreen::hasWindowManager(SDL_Window* window) {
#ifdef JADE_HAVE_X11
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version to learn the struct's layout and fails if it is not
    // filled in beforehand.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    // A manager that follows the desktop conventions names its check window on the root window.
    Display* display = info.info.x11.display;
    // True asks for the atom without creating it; None means no client of this server has ever
    // named it, so no such manager has run.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) {
        return false;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &after, &data);
    // The call also returns Success when the property is missing, with type None and no items, so
    // the status alone proves nothing.
    const bool found = status == Success && type == XA_WINDOW && items == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
#else
    (void)window;
    return true;
#endif
}

bool SdlFullscreen::set(SDL_Window* window, bool fullscreen) {
    if (window == nullptr || fullscreen == on_) {
        return true;
    }
    if (fullscreen) {
        SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
        wasBordered_ = (SDL_GetWindowFlags(window) & SDL_WINDOW_BORDERLESS) == 0;
        // Settled once on entry and kept, so leaving undoes the same route even if a manager has
        // started or gone since.
        emulated_ = !hasWindowManager(window);
        if (emulated_) {
            SDL_Rect screen{};
            if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &screen) != 0) {
                logf("platform: cannot find the screen's size: %s", SDL_GetError());
                return false;
            }
            SDL_SetWindowBordered(window, SDL_FALSE);
            SDL_SetWindowPosition(window, screen.x, screen.y);
            SDL_SetWindowSize(window, screen.w, screen.h);
            SDL_RaiseWindow(window);
        } else if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            logf("platform: cannot change full screen: %s", SDL_GetError());
            return false;
        }
        on_ = true;
        return true;
    }
    // By hand, SDL was never told of a full screen, so there is nothing to ask it to leave. On
    // failure on_ stays true and the call can be tried again.
    if (!emulated_ && SDL_SetWindowFullscreen(window, 0) != 0) {
        logf("platform: cannot change full screen: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowBordered(window, wasBordered_ ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(window, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
    on_ = false;
    return true;
}

} // namespace engine
