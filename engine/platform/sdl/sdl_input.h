#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

namespace engine {

class Platform;

// Turns SDL's mouse, finger and key events into the controller's touches and inputs. The mouse is touch 0
// (only its left button presses); each finger gets the smallest free id from 1 up while it is down.
// Mouse positions come in window points and are scaled to output pixels (they differ on high-density
// screens); finger positions come as fractions of the window.
class SdlInput {
public:
    explicit SdlInput(Platform& platform) : platform_(platform) {}

    // Handles the event if it is input; false for anything else.
    bool handle(const SDL_Event& event, SDL_Window* window);
    // Forgets held fingers and the mouse (the app went to the background; the dispatcher cancels
    // the touches themselves).
    void forgetHeld();

private:
    bool handleMouse(const SDL_Event& event, SDL_Window* window);
    bool handleFinger(const SDL_Event& event);
    bool handleKey(const SDL_Event& event);
    int idForFinger(SDL_FingerID finger, bool assign);

    Platform& platform_;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingerIds_;
};

} // namespace engine
