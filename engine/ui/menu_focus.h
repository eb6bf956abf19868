#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/scene.h"

#include <vector>

namespace engine {

class Menu;
class MenuItem;

enum class FocusDirection { Up, Down, Left, Right };

// The keyboard's and the gamepad's way into menus: one item of the running scene has the focus, the
// arrows move it, and confirming presses and activates it exactly as a tap on it would (the
// menu's own activation path, so the same handler and the same sound).
//
// Which items the focus may reach: those of the top-most menu on screen (the one drawn last that is
// visible with all its parents, enabled, and has an item to offer) and of the other such menus
// beside it under the same parent node: the buttons of a board that opened over a screen, and not the
// screen's own buttons under it. An item is offered while it is visible, enabled, has a size, is not
// faded out to nothing and has its centre on the screen. The
// focus is asked again at every use and every frame drawn, so an item that is hidden, disabled or
// taken out loses it at once; nothing is focused during a fade.
//
// Moving goes to the nearest offered item whose centre lies that way (distance along the direction,
// with the distance across it counting double); when none lies that way the focus stays. With no
// focus yet, the first move or confirm only shows it, on the item its screen marked to be focused
// first (MenuItem::setFocusedFirst) or else on the item nearest the top-left.
class MenuFocus {
public:
    static MenuFocus& shared();

    // The items the focus may reach in `scene` now, in drawing order.
    static std::vector<MenuItem*> reachableItems(Scene* scene);

    void move(FocusDirection direction);
    // Confirm pressed: the focused item shows its pressed look. Released: it is activated, if it is
    // still offered and still holds the press.
    void press();
    void release();
    // Drops a press without activating (the app went to the background).
    void cancelPress();

    // The focused item, after checking it may still have the focus (null when not).
    MenuItem* focusedItem();
    // Where the focused item is on the screen, in design points (empty without a focus).
    Rect focusedArea();
    void clear();

private:
    MenuFocus() = default;
    void focus(MenuItem* item);

    RefPtr<MenuItem> focused_;
    RefPtr<Menu> pressedMenu_;
    // The scene the press began in, kept alive with its menu until the press ends.
    RefPtr<Scene> pressedScene_;
};

} // namespace engine
