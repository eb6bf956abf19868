/*
 * Gates effects on the saved switch, read anew at each call, so toggling it affects the next
 * effect.
 */
#include "game/core/sound_effect.h"

#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"

#include "engine/audio/audio_engine.h"

namespace game {

void playSoundEffect(const std::string& file) {
    if (SavedState::getBool(saved_keys::kIsSoundOn, true)) {
        engine::AudioEngine::shared().playEffect(file);
    }
}

} // namespace game
