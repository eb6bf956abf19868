/*
 * Sorts SDL events into mouse, finger and key, and passes them to the platform's controller as
 * touches in view pixels or as inputs. A press opens a touch, and later moves and lifts count only
 * while that press is remembered here, in the mouse flag or the finger map. Forgetting both
 * therefore makes the rest of a gesture fall silent until a new press.
 */
#include "engine/platform/sdl/sdl_input.h"

#include "engine/platform/platform.h"
#include "engine/scene/touch_dispatcher.h"

#include <set>

namespace engine {
namespace {

constexpr int kMouseTouchId = 0;

// Window points to output pixels: the output may hold more pixels than the window has points.
Vec2 windowToPixels(SDL_Window* window, int x, int y) {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    Size frame = Director::shared().getFrameSize();
    // A window 800 points wide with a frame of 1600 pixels gives a scale of 2, so x 100 becomes
    // 200. A side of zero keeps the scale at 1 instead of dividing by it.
    float sx = windowWidth > 0 ? frame.width / static_cast<float>(windowWidth) : 1.0f;
    float sy = windowHeight > 0 ? frame.height / static_cast<float>(windowHeight) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

} // namespace

bool SdlInput::handle(const SDL_Event& event, SDL_Window* window) {
    // A handler returns true for any event of its own kind, even one it ignores, so the later ones
    // are not asked about it.
    return handleMouse(event, window) || handleFinger(event) || handleKey(event);
}

// Sends nothing to the controller, so the touches must be cancelled separately. A button or finger
// that lifts afterwards is unknown here and is swallowed.
void SdlInput::forgetHeld() {
    mouseDown_ = false;
    fingerIds_.clear();
}

bool SdlInput::handleMouse(const SDL_Event& event, SDL_Window* window) {
    Controller& controller = platform_.controller();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also report their fingers as a mouse; those are handled as fingers.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return true;
        }
        mouseDown_ = true;
        controller.touchBegan(kMouseTouchId, windowToPixels(window, event.button.x, event.button.y),
                              TouchSpace::ViewPixels);
        return true;
    case SDL_MOUSEMOTION:
        // Without a press, movement is mere hovering and makes no touch.
        if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
            controller.touchMoved(kMouseTouchId, windowToPixels(window, event.motion.x, event.motion.y),
                                  TouchSpace::ViewPixels);
        }
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
            !mouseDown_) {
            return true;
        }
        mouseDown_ = false;
        controller.touchEnded(kMouseTouchId, windowToPixels(window, event.button.x, event.button.y),
                              TouchSpace::ViewPixels);
        return true;
    default:
        return false;
    }
}

// Returns the finger's id, or -1 when it is unknown and assign is false.
int SdlInput::idForFinger(SDL_FingerID finger, bool assign) {
    auto it = fingerIds_.find(finger);
    if (it != fingerIds_.end() || !assign) {
        return it != fingerIds_.end() ? it->second : -1;
    }
    std::set<int> used;
    for (const auto& [f, id] : fingerIds_) {
        used.insert(id);
    }
    // With fingers 1 and 2 down and 1 lifted, the next finger gets 1 again; a third finger beside
    // both would get 3.
    int id = 1;
    while (used.count(id) != 0) {
        ++id;
    }
    fingerIds_[finger] = id;
    return id;
}

bool SdlInput::handleFinger(const SDL_Event& event) {
    if (event.type != SDL_FINGERDOWN && event.type != SDL_FINGERMOTION && event.type != SDL_FINGERUP) {
        return false;
    }
    Size frame = Director::shared().getFrameSize();
    // Fractions are scaled straight to the frame: 0.5 across 800 pixels is 400. Window points play
    // no part.
    Vec2 pixel(event.tfinger.x * frame.width, event.tfinger.y * frame.height);
    Controller& controller = platform_.controller();
    // A new id is given on finger down alone, so a move or lift of a forgotten finger yields -1
    // and cannot start a touch.
    int id = idForFinger(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
    if (id < 0) {
        return true;
    }
    if (event.type == SDL_FINGERDOWN) {
        controller.touchBegan(id, pixel, TouchSpace::ViewPixels);
    } else if (event.type == SDL_FINGERMOTION) {
        controller.touchMoved(id, pixel, TouchSpace::ViewPixels);
    } else {
        // The number becomes free before the controller hears of the end; the local id still names
        // the touch being ended.
        fingerIds_.erase(event.tfinger.fingerId);
        controller.touchEnded(id, pixel, TouchSpace::ViewPixels);
    }
    return true;
}

bool SdlInput::handleKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) {
        return false;
    }
    // Uses the key's symbol, which follows the keyboard layout, and not its physical position.
    // Auto-repeat also arrives as SDL_KEYDOWN and is passed on like a first press.
    const InputCode key = keyInput(event.key.keysym.sym);
    if (event.type == SDL_KEYDOWN) {
        platform_.controller().inputDown(key);
    } else {
        platform_.controller().inputUp(key);
    }
    return true;
}

} // namespace engine
