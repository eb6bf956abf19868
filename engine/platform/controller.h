#pragma once

#include "engine/base/geometry.h"
#include "engine/platform/input_action.h"
#include "engine/platform/input_code.h"
#include "engine/platform/input_event.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/ui/menu_focus.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace engine {

// Which table of effects an action uses now. The engine knows only menus; a game that has a mode
// in which actions press its own controls (a run) says when that mode holds.
enum class ControlContext { Menus, Play };
inline constexpr std::size_t kControlContextCount = 2;

// What an action does when it is pressed, and undoes when it is let go.
struct ActionEffect {
    enum class Kind {
        None,
        // A touch that begins at a design point on press and ends there on release: the action is a
        // finger of its own on one of the game's controls.
        Touch,
        // The back key (on press).
        Back,
        // Moves the menu focus (on press).
        FocusMove,
        // Presses the focused menu item (its pressed look) and activates it on release, as a tap.
        FocusConfirm,
    };
    Kind kind = Kind::None;
    // Touch: where, asked at each press (a control that moves is pressed where it is); no answer
    // means the action does nothing this time.
    std::function<std::optional<Vec2>()> where;
    FocusDirection direction = FocusDirection::Up;

    static ActionEffect none() { return {}; }
    static ActionEffect touchAt(Vec2 designPoint);
    static ActionEffect touchWhere(std::function<std::optional<Vec2>()> where);
    static ActionEffect back();
    static ActionEffect focusMove(FocusDirection direction);
    static ActionEffect focusConfirm();
};

// The one way input reaches the engine: keys and pad buttons become actions through a table of
// bindings, actions become touches, the back key or menu focus through a table of effects, and
// fingers and the mouse become touches. Every one of these passes through `record` first, so a
// replay that feeds the same events back through `apply` at the same frames plays the same game.
//
// Bindings: each physical input has at most one action; an action may have several inputs (Space
// and the pad's A both jump). An action is pressed when the first of its inputs goes down and let go
// when the last comes up, so holding two of them is one press. A held key's repeats are not presses.
//
// Layers first: before its effect, an action goes down as one of the engine's named keys (confirm as
// Enter, back as Esc, the arrows as arrows, a game's actions as it names them) to the keypad-enabled
// layers of the running scene, top-most first (Layer::onKeyPressed); one that
// keeps it has the press and its release to itself. So a screen's own keys answer the keyboard and
// the gamepad alike. Only when the menu focus is shown does confirming go to the focused item first.
//
// Effects: by default (the menus table) the arrows and the D-pad move the menu focus, Confirm presses
// the focused item, Back is the back key. The play table starts as a copy; a game binds its
// controls there and gives `setContextQuery` to say when a run is being played. The effect chosen at
// the press is the one undone at the release, even when the context changed in between.
class Controller {
public:
    Controller();

    // ---- bindings ----------------------------------------------------------------------------------
    void bind(InputCode input, InputAction action);
    void unbind(InputCode input);
    // Forgets every binding of one device (a settings file giving its own list for an action starts
    // from nothing for it: see `rebind`).
    void unbindAction(InputAction action, InputCode::Device device);
    // Replaces the inputs of one device bound to `action` by `inputs`.
    void rebind(InputAction action, InputCode::Device device, const std::vector<InputCode>& inputs);
    std::optional<InputAction> actionFor(InputCode input) const;
    std::vector<InputCode> inputsFor(InputAction action, InputCode::Device device) const;
    // One input and the action it gives.
    struct Binding {
        InputCode input;
        InputAction action;
    };
    // The bindings a fresh controller has: the menus' own, and those a game added as its defaults.
    void restoreDefaultBindings();
    // A game's own keys and pad buttons for its actions, bound now and kept among the defaults.
    void addDefaultBindings(const std::vector<Binding>& bindings);

    // ---- effects -----------------------------------------------------------------------------------
    void setEffect(ControlContext context, InputAction action, ActionEffect effect);
    const ActionEffect& effectOf(ControlContext context, InputAction action) const;
    void setContextQuery(std::function<ControlContext()> query) { contextQuery_ = std::move(query); }
    ControlContext currentContext() const;

    // ---- input ------------------------------------------------------------------------------------
    // A key or pad button went down or up (repeats of a held input are ignored).
    void inputDown(InputCode input);
    void inputUp(InputCode input);
    bool isHeld(InputCode input) const { return heldInputs_.count(input) != 0; }
    // Actions by themselves (scripts, tests).
    void actionDown(InputAction action);
    void actionUp(InputAction action);
    bool isActionHeld(InputAction action) const { return pressCount_[actionIndex(action)] > 0; }
    // Fingers and the mouse; view pixels are mapped to design points here, so what is recorded is
    // where the touch landed in the game whatever the window's size.
    void touchBegan(int id, Vec2 position, TouchSpace space);
    void touchMoved(int id, Vec2 position, TouchSpace space);
    void touchEnded(int id, Vec2 position, TouchSpace space);
    // Drops every held touch, input and action without acting (the app went to the background).
    void cancelAll();

    // ---- replays -----------------------------------------------------------------------------------
    // Called with every event before it acts.
    void setRecorder(std::function<void(const InputEvent&)> recorder) { recorder_ = std::move(recorder); }
    // Plays one recorded event.
    void apply(const InputEvent& event);
    // Off while a replay plays: the player's own keys, buttons and touches are ignored then.
    void setLiveInputEnabled(bool enabled) { liveInput_ = enabled; }
    bool isLiveInputEnabled() const { return liveInput_; }

    // Touch ids of actions pressed as touches start here, far from the mouse (0) and fingers (1 up).
    static constexpr int kFirstActionTouchId = 1000;
    static int touchIdFor(InputAction action) { return kFirstActionTouchId + static_cast<int>(action); }
    // A program that plays by itself taps with ids from here on, a thousand of them in turn, clear of
    // the mouse's, the fingers' and the actions'.
    static constexpr int kFirstProgramTouchId = 2000;
    static constexpr int kProgramTouchIdCount = 1000;
    // The named key an action goes to layers as (a menu's action as its own key: confirm as Enter,
    // back as Esc, the arrows as arrows; a game names its actions' keys). An action without one goes
    // straight to its effect.
    void setLayerKey(InputAction action, std::optional<Key> key);
    std::optional<Key> layerKeyFor(InputAction action) const;

private:
    struct Pressed {
        ActionEffect::Kind kind = ActionEffect::Kind::None;
        Vec2 point;
        // A layer kept the press: the release is its own too.
        bool kept = false;
    };

    void record(const InputEvent& event);
    void press(InputAction action);
    void letGo(InputAction action);
    void dispatchTouch(InputEvent::Kind kind, int id, Vec2 designPoint);

    std::vector<Binding> defaultBindings_;
    std::array<std::optional<Key>, kInputActionCount> layerKeys_{};
    std::map<InputCode, InputAction> bindings_;
    std::array<std::array<ActionEffect, kInputActionCount>, kControlContextCount> effects_;
    std::function<ControlContext()> contextQuery_;
    std::set<InputCode> heldInputs_;
    std::array<int, kInputActionCount> pressCount_{};
    std::array<Pressed, kInputActionCount> pressed_{};
    std::function<void(const InputEvent&)> recorder_;
    bool liveInput_ = true;
};

} // namespace engine
