/*
 * Keeps the program's single copy of the comfort choices, at their defaults until a caller
 * replaces it whole.
 */
#include "game/core/comfort_settings.h"

namespace game {
namespace {

ComfortSettings& current() {
    static ComfortSettings settings;
    return settings;
}

} // namespace

const ComfortSettings& comfortSettings() {
    return current();
}

void setComfortSettings(const ComfortSettings& settings) {
    current() = settings;
}

} // namespace game
