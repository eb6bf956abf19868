/*
 * Maps actions to their written names and back, and fills a controller with the game's default
 * inputs. Both name lookups scan kActionNames, so a name and its action always agree. Bindings are
 * stored as text and become engine codes only when handGameActionsTo runs, which registers them
 * first, then sets the layer keys and the menu effect of the jump action.
 */
#include "game/core/game_actions.h"

#include "engine/platform/controller.h"

#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {

struct NamedAction {
    engine::InputAction action;
    std::string_view name;
};

// Each action in kGameActions needs one row here: without it actionName gives an empty name and
// actionFromName cannot find the action.
constexpr NamedAction kActionNames[] = {
    {action::Jump, "jump"}, {action::Attack, "attack"},   {action::Pause, "pause"},
    {action::Back, "back"}, {action::Confirm, "confirm"}, {action::Up, "up"},
    {action::Down, "down"}, {action::Left, "left"},       {action::Right, "right"},
    {action::Pill, "pill"}, {action::Shield, "shield"},
};

// The game's default keys and pad buttons, as SDL names them (the names settings.txt takes).
struct NamedBinding {
    std::string_view input;
    // Picks the lookup for the name: "X" with false is a keyboard key, "x" with true a pad button.
    bool pad;
    engine::InputAction action;
};

constexpr NamedBinding kDefaultBindings[] = {
    {"Space", false, action::Jump},       {"X", false, action::Attack},
    {"Left Ctrl", false, action::Attack}, {"P", false, action::Pause},
    {"Z", false, action::Pill},           {"C", false, action::Shield},
    {"x", true, action::Attack},          {"y", true, action::Pill},
    {"leftshoulder", true, action::Pill}, {"rightshoulder", true, action::Shield},
    {"start", true, action::Pause},
};

std::vector<engine::Controller::Binding> defaultBindings() {
    std::vector<engine::Controller::Binding> bindings;
    for (const NamedBinding& named : kDefaultBindings) {
        const std::optional<engine::InputCode> input =
            named.pad ? engine::padFromName(named.input) : engine::keyFromName(named.input);
        // An input name the engine does not recognise gives no code; its row is skipped and the
        // others still bind.
        if (input) {
            bindings.push_back({*input, named.action});
        }
    }
    return bindings;
}

} // namespace

// The view points into a string literal, so it stays valid as long as the program runs.
std::string_view actionName(engine::InputAction action) {
    for (const NamedAction& named : kActionNames) {
        if (named.action == action) {
            return named.name;
        }
    }
    return "";
}

std::optional<engine::InputAction> actionFromName(std::string_view name) {
    for (const NamedAction& named : kActionNames) {
        if (named.name == name) {
            return named.action;
        }
    }
    return std::nullopt;
}

void handGameActionsTo(engine::Controller& controller) {
    controller.addDefaultBindings(defaultBindings());
    // The screens' own keys: the HUD answers P, its boards Space, the tutorial Z.
    controller.setLayerKey(action::Jump, engine::Key::Space);
    controller.setLayerKey(action::Attack, engine::Key::X);
    controller.setLayerKey(action::Pause, engine::Key::P);
    controller.setLayerKey(action::Pill, engine::Key::Z);
    // Space confirms in menus as Enter does.
    controller.setEffect(engine::ControlContext::Menus, action::Jump, engine::ActionEffect::focusConfirm());
}

} // namespace game
