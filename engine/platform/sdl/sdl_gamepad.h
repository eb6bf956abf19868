#pragma once

#include "engine/platform/input_code.h"

#include <SDL.h>

#include <map>
#include <set>

namespace engine {

class Controller;

// Gamepads through SDL's game-controller layer: every pad SDL knows a mapping for is opened when it
// is plugged in (or was there at start) and closed when it is pulled out; its buttons, the left
// stick's four directions and the two triggers go to the controller as pad inputs. Inputs a pad held
// when it went away are let go. Any number of pads may be in at once; they all drive the one game.
class SdlGamepads {
public:
    explicit SdlGamepads(Controller& controller) : controller_(controller) {}
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Starts SDL's game-controller subsystem and opens the pads already there; false (with a log
    // line) when SDL cannot.
    bool start();
    void stop();
    // Handles the event if it is a pad's; false for anything else.
    bool handle(const SDL_Event& event);
    // Without a window's event loop (headless): pumps SDL's events and handles the pads' only.
    void poll();

    int openCount() const { return static_cast<int>(pads_.size()); }

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID id);
    void handleAxis(SDL_JoystickID id, Uint8 axis, Sint16 value);
    void setHeld(SDL_JoystickID id, InputCode input, bool held);

    Controller& controller_;
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    // What each pad holds down now.
    std::map<SDL_JoystickID, std::set<InputCode>> held_;
};

} // namespace engine
