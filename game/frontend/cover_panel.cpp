// The cover's confirmation panel: the quit question (the back key) and the version notice.

#include "game/frontend/cover_layout.h"
#include "game/frontend/game_cover_layer.h"

#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"
#include "game/data/game_version.h"

#include "engine/action/move_by.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/director.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <string>

namespace game {

using namespace cover_layout;

// Every press clicks, even one that finds the panel open already.
void GameCoverLayer::onKeyBackClicked() {
    playSoundEffect(kMenuClickSound);
    if (quitPanelOpen || versionPanelOpen) {
        return;
    }
    disableItemsUnderPanel();
    confirmButton->setPosition(kConfirmAt);
    cancelButton->setVisible(true);
    quitPanelOpen = true;
    replacePanelTitle(kQuitTitle);
    slidePanelTo(kPanelShownY);
}

void GameCoverLayer::showVersion(engine::Ref* /*sender*/) {
    playSoundEffect(kMenuClickSound);
    if (quitPanelOpen || versionPanelOpen) {
        return;
    }
    disableItemsUnderPanel();
    // The notice has a single button, in the middle.
    confirmButton->setPosition(kConfirmAloneAt);
    cancelButton->setVisible(false);
    versionPanelOpen = true;
    replacePanelTitle(kVersionTitle);
    engine::LabelAtlas* digit = engine::LabelAtlas::create(std::to_string(kVersionCode), kVersionDigits,
                                                           kVersionDigitWidth, kVersionDigitHeight, '0');
    digit->setAnchorPoint({0, 0});
    digit->setPosition(kVersionDigitAt);
    panelTitle->addChild(digit);
    slidePanelTo(kPanelShownY);
}

// Confirming the quit question ends the game; anything else closes the panel. Neither clicks.
void GameCoverLayer::sureOrCancer(engine::Ref* sender) {
    // Ending the engine lets go of every scene, this layer's too: it must live to the end of this
    // handler.
    engine::RefPtr<GameCoverLayer> keepAlive(this);
    if (sender == confirmButton && quitPanelOpen) {
        engine::Director::shared().end();
    } else {
        slidePanelTo(kPanelHiddenY);
    }
    enableItemsUnderPanel();
    quitPanelOpen = false;
    versionPanelOpen = false;
}

void GameCoverLayer::disableItemsUnderPanel() {
    for (engine::MenuItemImage* item :
         {startButton, versionButton, settingsButton, musicButton, soundButton}) {
        item->setEnabled(false);
    }
}

// Folded switches stay deaf, so that they never catch a touch meant for the settings button above
// them.
void GameCoverLayer::enableItemsUnderPanel() {
    for (engine::MenuItemImage* item : {startButton, versionButton, settingsButton}) {
        item->setEnabled(true);
    }
    const bool unfolded = settingsButton->getRotation() == kUnfoldedRotation;
    musicButton->setEnabled(unfolded);
    soundButton->setEnabled(unfolded);
}

void GameCoverLayer::replacePanelTitle(const char* picture) {
    if (panelTitle != nullptr) {
        panel->removeChild(panelTitle);
    }
    panelTitle = spriteOrEmpty(picture);
    panelTitle->setPosition(kPanelTitleAt);
    panel->addChild(panelTitle);
}

// A panel asked for again while it still slides away (or closed while it still comes) goes from
// where it is to where the newest request wants it.
void GameCoverLayer::slidePanelTo(float y) {
    slideReplacing(panel, engine::MoveTo::create(kPanelSlideSeconds, engine::Vec2(0, y)));
}

} // namespace game
