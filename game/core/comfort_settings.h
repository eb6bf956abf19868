#pragma once

#include <cstdint>

namespace game {

// The desktop player's comfort choices that reach the run itself. The run reads them where it shakes,
// dips or flashes; they change only what is shown, never the run's rules or numbers.
struct ComfortSettings {
    // No screen shake after a hit and no dip of the layer under a big runner's steps and landings.
    bool reduceMotion = false;
    // The hurt overlay and the jump and pickup flashes toned down.
    bool reduceFlashes = false;
    // Digits of the run's gold and of the goal's progress beside the goal board.
    bool readout = false;
};

const ComfortSettings& comfortSettings();
void setComfortSettings(const ComfortSettings& settings);

// With reduced flashes a flash is drawn at most this opaque (of 255); lower is gentler.
inline constexpr std::uint8_t kReducedFlashOpacity = 70;

// A flash's opacity as the player wants it shown.
inline std::uint8_t flashOpacity(std::uint8_t opacity) {
    return comfortSettings().reduceFlashes && opacity > kReducedFlashOpacity ? kReducedFlashOpacity : opacity;
}

} // namespace game
