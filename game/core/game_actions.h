#pragma once

#include "engine/platform/input_action.h"

#include <optional>
#include <string_view>

namespace engine {
class Controller;
}

namespace game {

// The player's actions. The menus' own (back, confirm, the arrows) are the engine's; the run's come
// after them. Their names are what settings files, replays and scripts write: "jump", "attack",
// "pause", "back", "confirm", "up", "down", "left", "right", "pill", "shield".
namespace action {
inline constexpr engine::InputAction Back = engine::InputAction::Back;
inline constexpr engine::InputAction Confirm = engine::InputAction::Confirm;
inline constexpr engine::InputAction Up = engine::InputAction::Up;
inline constexpr engine::InputAction Down = engine::InputAction::Down;
inline constexpr engine::InputAction Left = engine::InputAction::Left;
inline constexpr engine::InputAction Right = engine::InputAction::Right;
inline constexpr engine::InputAction Jump = engine::gameAction(0);
inline constexpr engine::InputAction Attack = engine::gameAction(1);
inline constexpr engine::InputAction Pause = engine::gameAction(2);
inline constexpr engine::InputAction Pill = engine::gameAction(3);
inline constexpr engine::InputAction Shield = engine::gameAction(4);
} // namespace action

// Every action of the game, in the order of the list above.
inline constexpr engine::InputAction kGameActions[] = {
    action::Jump, action::Attack, action::Pause, action::Back, action::Confirm, action::Up,
    action::Down, action::Left,   action::Right, action::Pill, action::Shield,
};

std::string_view actionName(engine::InputAction action);
// Names are lower case, as settings files and replays spell them; anything else is no action.
std::optional<engine::InputAction> actionFromName(std::string_view name);

// Hands the game's own actions to a controller: their default keys and pad buttons (Space jumps,
// X and Left Ctrl strike, P and Start pause, Z, Y and the left shoulder take a pill, C and the right
// shoulder a shield, the pad's X strikes), the keys they go to screens as, and Space confirming in
// menus as Enter does.
void handGameActionsTo(engine::Controller& controller);

} // namespace game
