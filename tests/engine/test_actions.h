#pragma once

#include "engine/platform/controller.h"

namespace engine::test {

// A game's own actions, as the engine's tests play one: the engine knows only the menus' actions.
namespace TestAction {
inline constexpr InputAction Jump = gameAction(0);
inline constexpr InputAction Attack = gameAction(1);
inline constexpr InputAction Pause = gameAction(2);
} // namespace TestAction

// Hands the test game's actions to a controller as a game would: Space jumps, X and the pad's X
// strike, P pauses; they go to layers as those keys, and Space confirms in menus.
inline void giveTestActions(Controller& controller) {
    controller.addDefaultBindings({
        {*keyFromName("space"), TestAction::Jump},
        {*keyFromName("x"), TestAction::Attack},
        {*padFromName("x"), TestAction::Attack},
        {*keyFromName("p"), TestAction::Pause},
    });
    controller.setLayerKey(TestAction::Jump, Key::Space);
    controller.setLayerKey(TestAction::Attack, Key::X);
    controller.setLayerKey(TestAction::Pause, Key::P);
    controller.setEffect(ControlContext::Menus, TestAction::Jump, ActionEffect::focusConfirm());
}

} // namespace engine::test
