// The cover's settings button and the music and sound switches it unfolds.

#include "game/frontend/cover_layout.h"
#include "game/frontend/game_cover_layer.h"

#include "game/core/sound_effect.h"
#include "game/data/saved_keys.h"

#include "engine/action/call_func.h"
#include "engine/action/move_by.h"
#include "engine/action/rotate.h"
#include "engine/action/sequence.h"
#include "engine/audio/audio_engine.h"
#include "engine/ui/menu_item_image.h"

namespace game {

using namespace cover_layout;

// The settings button's rotation is the switches' state; while it turns, a tap only clicks.
void GameCoverLayer::set(engine::Ref* /*sender*/) {
    playSoundEffect(kMenuClickSound);
    const float rotation = settingsButton->getRotation();
    if (rotation == kFoldedRotation) {
        // The switches are enabled at once, and again when the turn ends: a panel that came and went
        // during the turn found them still on their way and left them disabled.
        settingsButton->runAction(
            engine::Sequence::create(engine::RotateTo::create(kFoldSeconds, kUnfoldedRotation),
                                     engine::CallFunc::create([this] { enableUnfoldedSwitches(); })));
        musicButton->setEnabled(true);
        soundButton->setEnabled(true);
        musicButton->runAction(engine::MoveTo::create(kFoldSeconds, kMusicUnfoldedAt));
        soundButton->runAction(engine::MoveTo::create(kFoldSeconds, kSoundUnfoldedAt));
    } else if (rotation == kUnfoldedRotation) {
        settingsButton->runAction(engine::RotateTo::create(kFoldSeconds, kFoldedRotation));
        musicButton->setEnabled(false);
        soundButton->setEnabled(false);
        musicButton->runAction(engine::MoveTo::create(kFoldSeconds, kSettingsAt));
        soundButton->runAction(engine::MoveTo::create(kFoldSeconds, kSettingsAt));
    }
}

// Unless a panel is open over them, unfolded switches take taps.
void GameCoverLayer::enableUnfoldedSwitches() {
    if (quitPanelOpen || versionPanelOpen || settingsButton->getRotation() != kUnfoldedRotation) {
        return;
    }
    musicButton->setEnabled(true);
    soundButton->setEnabled(true);
}

// The off mark is the switch's state: a hidden mark means on.
void GameCoverLayer::onOff(engine::Ref* sender) {
    playSoundEffect(kMenuClickSound);
    if (sender == musicButton) {
        musicOffMark->setVisible(!musicOffMark->isVisible());
        const bool on = !musicOffMark->isVisible();
        savedState.setBool(saved_keys::kIsMusicOn, on);
        if (on) {
            engine::AudioEngine::shared().playBackgroundMusic(kBackgroundMusicFile, true);
        } else {
            engine::AudioEngine::shared().stopBackgroundMusic();
        }
    } else if (sender == soundButton) {
        soundOffMark->setVisible(!soundOffMark->isVisible());
        savedState.setBool(saved_keys::kIsSoundOn, !soundOffMark->isVisible());
    }
}

} // namespace game
