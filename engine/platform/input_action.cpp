/*
 * Turns actions into names and back through one table.
 */
#include "engine/platform/input_action.h"

#include <array>

namespace engine {
namespace {

// Indexed by the enum's value, so the order must follow InputAction: Back is 3 and reads "back".
// Names are matched exactly, case included.
constexpr std::array<std::string_view, kInputActionCount> kActionNames{
    "jump", "attack", "pause", "back", "confirm", "up", "down", "left", "right", "pill", "shield",
};

} // namespace

std::string_view inputActionName(InputAction action) {
    return kActionNames.at(actionIndex(action));
}

std::optional<InputAction> inputActionFromName(std::string_view name) {
    for (std::size_t i = 0; i < kActionNames.size(); ++i) {
        if (kActionNames[i] == name) {
            return static_cast<InputAction>(i);
        }
    }
    return std::nullopt;
}

} // namespace engine
