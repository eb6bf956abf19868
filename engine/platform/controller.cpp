/*
 * Turns key, pad and touch input into touches, back-key clicks and menu focus changes. An input
 * first has to enter heldInputs_, then bindings_ gives its action, pressCount_ merges several
 * inputs of one action into one press, and press picks the effect for the current context. What
 * press leaves in pressed_ is all that letGo has to undo it by. Live touches skip the bindings and
 * meet replayed ones in dispatchTouch. Each action or touch event is recorded before it acts, and
 * cancelAll empties the held state without running any release.
 */
#include "engine/platform/controller.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// A fresh controller's keys and pad buttons for the menus' own actions; a game adds its own with
// `addDefaultBindings`. The left stick steers like the D-pad.
std::vector<Controller::Binding> menuBindings() {
    return {
        {keyInput(SDLK_UP), InputAction::Up},
        {keyInput(SDLK_DOWN), InputAction::Down},
        {keyInput(SDLK_LEFT), InputAction::Left},
        {keyInput(SDLK_RIGHT), InputAction::Right},
        {keyInput(SDLK_RETURN), InputAction::Confirm},
        {keyInput(SDLK_KP_ENTER), InputAction::Confirm},
        {keyInput(SDLK_ESCAPE), InputAction::Back},
        {keyInput(SDLK_AC_BACK), InputAction::Back},
        {keyInput(SDLK_BACKSPACE), InputAction::Back},
        {padInput(SDL_CONTROLLER_BUTTON_A), InputAction::Confirm},
        {padInput(SDL_CONTROLLER_BUTTON_B), InputAction::Back},
        {padInput(SDL_CONTROLLER_BUTTON_BACK), InputAction::Back},
        {padInput(SDL_CONTROLLER_BUTTON_DPAD_UP), InputAction::Up},
        {padInput(SDL_CONTROLLER_BUTTON_DPAD_DOWN), InputAction::Down},
        {padInput(SDL_CONTROLLER_BUTTON_DPAD_LEFT), InputAction::Left},
        {padInput(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), InputAction::Right},
        {padInput(PadExtra::LeftStickUp), InputAction::Up},
        {padInput(PadExtra::LeftStickDown), InputAction::Down},
        {padInput(PadExtra::LeftStickLeft), InputAction::Left},
        {padInput(PadExtra::LeftStickRight), InputAction::Right},
    };
}

} // namespace

// The point is captured by value in a function that always answers, so press handles fixed and
// moving controls in the same way.
ActionEffect ActionEffect::touchAt(Vec2 designPoint) {
    return touchWhere([designPoint] { return std::optional<Vec2>(designPoint); });
}

ActionEffect ActionEffect::touchWhere(std::function<std::optional<Vec2>()> where) {
    ActionEffect effect;
    effect.kind = Kind::Touch;
    effect.where = std::move(where);
    return effect;
}

ActionEffect ActionEffect::back() {
    ActionEffect effect;
    effect.kind = Kind::Back;
    return effect;
}

ActionEffect ActionEffect::focusMove(FocusDirection direction) {
    ActionEffect effect;
    effect.kind = Kind::FocusMove;
    effect.direction = direction;
    return effect;
}

ActionEffect ActionEffect::focusConfirm() {
    ActionEffect effect;
    effect.kind = Kind::FocusConfirm;
    return effect;
}

// The default list is filled in the initialiser because restoreDefaultBindings copies from it.
// Actions beyond the six set here start with no layer key and an effect of kind None, so pressing
// one does nothing until a game configures it.
Controller::Controller() : defaultBindings_(menuBindings()) {
    restoreDefaultBindings();
    layerKeys_[actionIndex(InputAction::Back)] = Key::Escape;
    layerKeys_[actionIndex(InputAction::Confirm)] = Key::Enter;
    layerKeys_[actionIndex(InputAction::Up)] = Key::Up;
    layerKeys_[actionIndex(InputAction::Down)] = Key::Down;
    layerKeys_[actionIndex(InputAction::Left)] = Key::Left;
    layerKeys_[actionIndex(InputAction::Right)] = Key::Right;
    auto& menus = effects_[static_cast<std::size_t>(ControlContext::Menus)];
    menus[actionIndex(InputAction::Up)] = ActionEffect::focusMove(FocusDirection::Up);
    menus[actionIndex(InputAction::Down)] = ActionEffect::focusMove(FocusDirection::Down);
    menus[actionIndex(InputAction::Left)] = ActionEffect::focusMove(FocusDirection::Left);
    menus[actionIndex(InputAction::Right)] = ActionEffect::focusMove(FocusDirection::Right);
    menus[actionIndex(InputAction::Confirm)] = ActionEffect::focusConfirm();
    menus[actionIndex(InputAction::Back)] = ActionEffect::back();
    // Copied by value once the menus table is complete: an effect set above this line reaches both
    // tables, while a later setEffect changes just the context it names.
    effects_[static_cast<std::size_t>(ControlContext::Play)] = menus;
}

// Assignment replaces an earlier entry, which keeps each input at one action: binding a key that
// already means Back to Confirm takes it away from Back.
void Controller::bind(InputCode input, InputAction action) {
    bindings_[input] = action;
}

void Controller::unbind(InputCode input) {
    bindings_.erase(input);
}

void Controller::unbindAction(InputAction action, InputCode::Device device) {
    std::erase_if(bindings_,
                  [&](const auto& entry) { return entry.second == action && entry.first.device == device; });
}

// Inputs of the other device keep their bindings, and an empty list leaves the action with none on
// this device. An input listed here that belonged to another action moves over to this one.
void Controller::rebind(InputAction action, InputCode::Device device, const std::vector<InputCode>& inputs) {
    unbindAction(action, device);
    for (const InputCode& input : inputs) {
        bind(input, action);
    }
}

std::optional<InputAction> Controller::actionFor(InputCode input) const {
    auto it = bindings_.find(input);
    if (it == bindings_.end()) {
        return std::nullopt;
    }
    return it->second;
}

// The result follows the map's order, ascending by code within the device, not the order in which
// the inputs were bound.
std::vector<InputCode> Controller::inputsFor(InputAction action, InputCode::Device device) const {
    std::vector<InputCode> inputs;
    for (const auto& [input, bound] : bindings_) {
        if (bound == action && input.device == device) {
            inputs.push_back(input);
        }
    }
    return inputs;
}

// Replays the list in order through bind, so when two defaults name the same input the later one
// wins. Bindings made outside the defaults are lost.
void Controller::restoreDefaultBindings() {
    bindings_.clear();
    for (const Binding& binding : defaultBindings_) {
        bind(binding.input, binding.action);
    }
}

void Controller::setEffect(ControlContext context, InputAction action, ActionEffect effect) {
    effects_[static_cast<std::size_t>(context)][actionIndex(action)] = std::move(effect);
}

const ActionEffect& Controller::effectOf(ControlContext context, InputAction action) const {
    return effects_[static_cast<std::size_t>(context)][actionIndex(action)];
}

// The query runs afresh at each call, so a change of mode takes effect at the next press. Without
// a query the menus table applies.
ControlContext Controller::currentContext() const {
    return contextQuery_ ? contextQuery_() : ControlContext::Menus;
}

void Controller::inputDown(InputCode input) {
    // The live test comes first, so an input ignored during a replay is not marked as held and its
    // later release is ignored too. A failed insert means the input is already down, which is how
    // key repeats are dropped.
    if (!liveInput_ || !heldInputs_.insert(input).second) {
        return;
    }
    // An input without a binding still counts as held, so isHeld reports it although no action
    // follows.
    if (std::optional<InputAction> action = actionFor(input)) {
        actionDown(*action);
    }
}

// Live input is not tested here: an input that went down before it was switched off still lets its
// action go.
void Controller::inputUp(InputCode input) {
    if (heldInputs_.erase(input) == 0) {
        return;
    }
    if (std::optional<InputAction> action = actionFor(input)) {
        actionUp(*action);
    }
}

// Counts the inputs holding the action. With two keys on one action, the first takes the count
// from 0 to 1 and presses, the second takes it to 2 and does nothing more.
void Controller::actionDown(InputAction action) {
    if (pressCount_[actionIndex(action)]++ == 0) {
        record({InputEvent::Kind::ActionDown, action, 0, {}});
        press(action);
    }
}

void Controller::actionUp(InputAction action) {
    int& count = pressCount_[actionIndex(action)];
    // A release without a press, such as one arriving after cancelAll, stops here and keeps the
    // count from going below zero.
    if (count == 0) {
        return;
    }
    // With two inputs held, the first release goes from 2 to 1 and changes nothing; the second
    // reaches 0 and lets go.
    if (--count == 0) {
        record({InputEvent::Kind::ActionUp, action, 0, {}});
        letGo(action);
    }
}

void Controller::addDefaultBindings(const std::vector<Binding>& bindings) {
    for (const Binding& binding : bindings) {
        // Appended after the menus' own entries, so a game's default for the same input also wins
        // when the defaults are restored.
        defaultBindings_.push_back(binding);
        bind(binding.input, binding.action);
    }
}

void Controller::setLayerKey(InputAction action, std::optional<Key> key) {
    layerKeys_[actionIndex(action)] = key;
}

std::optional<Key> Controller::layerKeyFor(InputAction action) const {
    return layerKeys_[actionIndex(action)];
}

// Runs once per press, on the first input down. The context is read here and not again at the
// release, which relies on what is stored in pressed_.
void Controller::press(InputAction action) {
    const ActionEffect& effect = effectOf(currentContext(), action);
    Pressed& pressed = pressed_[actionIndex(action)];
    pressed = Pressed{};
    // A focus the player moved to a button is what confirming means, whatever a screen's own
    // confirm key would have done.
    const bool focusFirst =
        effect.kind == ActionEffect::Kind::FocusConfirm && MenuFocus::shared().focusedItem() != nullptr;
    // Asking the layers comes last in the condition, so they are not sent the key when the action
    // has none or when the focused item is to take the confirm.
    if (std::optional<Key> key = layerKeyFor(action);
        key && !focusFirst && TouchDispatcher::shared().keyPressed(*key)) {
        // The kind stays None, so letGo neither ends a touch nor releases the focus for this
        // press.
        pressed.kept = true;
        return;
    }
    switch (effect.kind) {
    case ActionEffect::Kind::None:
        break;
    case ActionEffect::Kind::Touch:
        // An empty function is tested for first because calling one would throw. Without a point
        // nothing is stored, so the release does nothing either.
        if (std::optional<Vec2> point = effect.where ? effect.where() : std::nullopt) {
            // Stored before the dispatch, so a cancelAll made while the touch is being handled is
            // not overwritten afterwards. The point is kept because the release must end the touch
            // where it began, even if the control has moved since.
            pressed = {ActionEffect::Kind::Touch, *point};
            TouchDispatcher::shared().touchesBegan({{touchIdFor(action), *point}}, TouchSpace::DesignPoints);
        }
        break;
    case ActionEffect::Kind::Back:
        // Back and focus moves are complete at the press; they leave the kind at None, so there is
        // nothing to undo at the release.
        TouchDispatcher::shared().keyBackClicked();
        break;
    case ActionEffect::Kind::FocusMove:
        MenuFocus::shared().move(effect.direction);
        break;
    case ActionEffect::Kind::FocusConfirm:
        pressed.kind = ActionEffect::Kind::FocusConfirm;
        MenuFocus::shared().press();
        break;
    }
}

void Controller::letGo(InputAction action) {
    // Taken out and cleared before anything is dispatched, so code run by the release finds the
    // action already let go and cannot end the same touch twice.
    Pressed pressed = std::exchange(pressed_[actionIndex(action)], Pressed{});
    if (pressed.kind == ActionEffect::Kind::Touch) {
        TouchDispatcher::shared().touchesEnded({{touchIdFor(action), pressed.point}},
                                               TouchSpace::DesignPoints);
    } else if (pressed.kind == ActionEffect::Kind::FocusConfirm) {
        MenuFocus::shared().release();
    }
}

// View pixels are converted before dispatchTouch, which expects design points because replayed
// events enter there directly.
void Controller::touchBegan(int id, Vec2 position, TouchSpace space) {
    if (liveInput_) {
        Vec2 point =
            space == TouchSpace::ViewPixels ? TouchDispatcher::viewToDesignClamped(position) : position;
        dispatchTouch(InputEvent::Kind::TouchBegan, id, point);
    }
}

void Controller::touchMoved(int id, Vec2 position, TouchSpace space) {
    if (liveInput_) {
        Vec2 point =
            space == TouchSpace::ViewPixels ? TouchDispatcher::viewToDesignClamped(position) : position;
        dispatchTouch(InputEvent::Kind::TouchMoved, id, point);
    }
}

void Controller::touchEnded(int id, Vec2 position, TouchSpace space) {
    if (liveInput_) {
        Vec2 point =
            space == TouchSpace::ViewPixels ? TouchDispatcher::viewToDesignClamped(position) : position;
        dispatchTouch(InputEvent::Kind::TouchEnded, id, point);
    }
}

void Controller::dispatchTouch(InputEvent::Kind kind, int id, Vec2 designPoint) {
    // Back is a filler: apply reads the touch id and point, not the action, for touch events.
    record({kind, InputAction::Back, id, designPoint});
    TouchDispatcher& dispatcher = TouchDispatcher::shared();
    if (kind == InputEvent::Kind::TouchBegan) {
        dispatcher.touchesBegan({{id, designPoint}}, TouchSpace::DesignPoints);
    } else if (kind == InputEvent::Kind::TouchMoved) {
        dispatcher.touchesMoved({{id, designPoint}}, TouchSpace::DesignPoints);
    } else {
        dispatcher.touchesEnded({{id, designPoint}}, TouchSpace::DesignPoints);
    }
}

void Controller::cancelAll() {
    record({InputEvent::Kind::CancelAll, InputAction::Back, 0, {}});
    // With the held inputs forgotten, the later release of a key that is still down is ignored by
    // inputUp. Clearing pressed_ means no touch end or focus release is sent; the two calls below
    // cancel those instead.
    heldInputs_.clear();
    pressCount_.fill(0);
    pressed_.fill(Pressed{});
    MenuFocus::shared().cancelPress();
    TouchDispatcher::shared().cancelAllTouches();
}

// Enters below the bindings and the live-input test, so a recording plays the same actions
// whatever keys are bound now and while live input is off. The events pass through record again,
// so a recorder set during a replay receives them too.
void Controller::apply(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::ActionDown:
        actionDown(event.action);
        break;
    case InputEvent::Kind::ActionUp:
        actionUp(event.action);
        break;
    case InputEvent::Kind::TouchBegan:
    case InputEvent::Kind::TouchMoved:
    case InputEvent::Kind::TouchEnded:
        dispatchTouch(event.kind, event.touchId, event.point);
        break;
    case InputEvent::Kind::CancelAll:
        cancelAll();
        break;
    }
}

void Controller::record(const InputEvent& event) {
    if (recorder_) {
        recorder_(event);
    }
}

} // namespace engine
