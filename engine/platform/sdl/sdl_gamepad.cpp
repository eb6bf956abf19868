/*
 * Turns SDL's pad events into presses and releases on the controller. Events come in through
 * handle, either from a window's loop or from poll, and buttons, stick directions and triggers all
 * end in setHeld, which compares them with what that pad already holds and passes on changes
 * alone. Axes are first cut into held or not held with two thresholds. Pads are keyed by SDL's
 * instance id, and closing one releases its held inputs before its handle is given back.
 */
#include "engine/platform/sdl/sdl_gamepad.h"

#include "engine/base/log.h"
#include "engine/platform/controller.h"

#include <array>

namespace engine {
namespace {

// A stick counts as pushed past this much of its travel, and as let go below the lower mark; the gap
// keeps a stick resting near the mark from chattering. Lower marks make the stick more eager.
constexpr Sint16 kStickPressed = 16000;
constexpr Sint16 kStickReleased = 8000;
// Triggers run from 0 to 32767; half way pulls them.
constexpr Sint16 kTriggerPressed = 16000;
constexpr Sint16 kTriggerReleased = 8000;

// With 16000 and 8000: a rise to 12000 does not press, 16000 does, a fall back to 12000 still
// holds, and 8000 lets go.
bool crosses(bool held, int value, int pressed, int released) {
    return held ? value > released : value >= pressed;
}

} // namespace

// Stopping sends releases for held inputs, so the controller must outlive this object.
SdlGamepads::~SdlGamepads() {
    stop();
}

bool SdlGamepads::start() {
    // SDL counts subsystem starts, and stop quits just once, so a repeated start must not add
    // another.
    if (started_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logf("gamepads: cannot start SDL's game controllers: %s", SDL_GetError());
        return false;
    }
    started_ = true;
    // Pads already plugged in also arrive as "added" events; opening twice is harmless.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        open(i);
    }
    return true;
}

void SdlGamepads::stop() {
    if (!started_) {
        return;
    }
    // Takes the first pad afresh on each pass because close erases it from the map, which would
    // break a running iterator.
    while (!pads_.empty()) {
        close(pads_.begin()->first);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

void SdlGamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    // A device index shifts as pads come and go; the instance id stays with the pad while it is
    // connected, and button and axis events carry it.
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (pads_.count(id) != 0) {
        return;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) {
        logf("gamepads: cannot open pad %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    logf("gamepads: %s plugged in", name != nullptr ? name : "a pad");
}

void SdlGamepads::close(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) {
        return;
    }
    // What the pad held is let go, or its actions would stay pressed for ever.
    std::set<InputCode> held = held_[id];
    // Walks a copy, since setHeld erases from the live set during the loop.
    for (const InputCode& input : held) {
        setHeld(id, input, false);
    }
    // Has to follow the loop: setHeld looks the pad up with held_[id] and would create the entry
    // again.
    held_.erase(id);
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    log("gamepads: a pad was pulled out");
}

// Repeats stop here, so a stick sending many values past the mark gives one inputDown, and one
// inputUp when it comes back.
void SdlGamepads::setHeld(SDL_JoystickID id, InputCode input, bool held) {
    std::set<InputCode>& mine = held_[id];
    if (held == (mine.count(input) != 0)) {
        return;
    }
    if (held) {
        mine.insert(input);
        controller_.inputDown(input);
    } else {
        mine.erase(input);
        controller_.inputUp(input);
    }
}

void SdlGamepads::handleAxis(SDL_JoystickID id, Uint8 axis, Sint16 value) {
    auto stick = [&](PadExtra negative, PadExtra positive) {
        // One axis feeds two opposite inputs. At -20000 the minus side sees 20000 and is pressed,
        // while the plus side sees -20000 and is let go. The negation is done in int because
        // -(-32768) does not fit a Sint16.
        const InputCode minus = padInput(negative);
        const InputCode plus = padInput(positive);
        const std::set<InputCode>& mine = held_[id];
        setHeld(id, minus,
                crosses(mine.count(minus) != 0, -static_cast<int>(value), kStickPressed, kStickReleased));
        setHeld(id, plus, crosses(mine.count(plus) != 0, value, kStickPressed, kStickReleased));
    };
    auto trigger = [&](PadExtra which) {
        const InputCode input = padInput(which);
        setHeld(id, input, crosses(held_[id].count(input) != 0, value, kTriggerPressed, kTriggerReleased));
    };
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        stick(PadExtra::LeftStickLeft, PadExtra::LeftStickRight);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        // SDL's y axis grows downwards.
        stick(PadExtra::LeftStickUp, PadExtra::LeftStickDown);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        trigger(PadExtra::LeftTrigger);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        trigger(PadExtra::RightTrigger);
        break;
    default:
        break;
    }
}

bool SdlGamepads::handle(const SDL_Event& event) {
    switch (event.type) {
    // The same field means two things: a device index when a pad is added, an instance id when it
    // is removed.
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        setHeld(event.cbutton.which, padInput(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        handleAxis(event.caxis.which, event.caxis.axis, event.caxis.value);
        return true;
    default:
        // The raw joystick events behind the pads have nothing more to say.
        return event.type >= SDL_JOYAXISMOTION && event.type < SDL_FINGERDOWN;
    }
}

void SdlGamepads::poll() {
    if (!started_) {
        return;
    }
    // SDL_PeepEvents does not gather new events itself, so they are pumped into the queue first.
    SDL_PumpEvents();
    std::array<SDL_Event, 32> events{};
    int count = 0;
    // Takes up to 32 at a time until none are left. The type range covers the joystick and
    // controller events and leaves others, such as a quit, in the queue.
    while ((count = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT,
                                   SDL_JOYAXISMOTION, SDL_FINGERDOWN - 1)) > 0) {
        for (int i = 0; i < count; ++i) {
            handle(events[static_cast<std::size_t>(i)]);
        }
    }
}

} // namespace engine
