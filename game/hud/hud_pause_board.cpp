// The pause board: the run stands still under it, the HUD's buttons give way to its three items
// (return to the front end, continue, restart), and the same button or key brings the run back.

#include "game/hud/game_play_menu_layer.h"
#include "game/hud/hud_buttons.h"

#include "game/core/sound_effect.h"
#include "game/play/game_play_scene.h"

#include "engine/scene/director.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/menu.h"

namespace game {
namespace {

// The board hangs in the upper right; its items stand in a column on it, each hung from its top
// left corner. Moving the picture without its items leaves them off the board.
constexpr engine::Vec2 kHangFromTopLeft{0, 1};
constexpr engine::Vec2 kPauseBoardAt{556, 476};
constexpr engine::Vec2 kPauseReturnAt{617, 108};
constexpr engine::Vec2 kContinueAt{617, 396};
constexpr engine::Vec2 kPauseRestartAt{617, 252};
constexpr int kPauseMenuZOrder = 50;

} // namespace

void GamePlayMenuLayer::buildPauseBoardPieces() {
    engine::Sprite* picture = engine::Sprite::create("pauseBoard.png");
    picture->setAnchorPoint(kHangFromTopLeft);
    picture->setPosition(kPauseBoardAt);
    pauseBoard->addChild(picture);

    pauseReturnItem = hudButton("returnMenu", [this](engine::Ref* sender) { returnMain(sender); });
    pauseReturnItem->setAnchorPoint(kHangFromTopLeft);
    pauseReturnItem->setPosition(kPauseReturnAt);
    continueItem = hudButton("continueMenu", [this](engine::Ref* sender) { togglePause(sender); });
    continueItem->setAnchorPoint(kHangFromTopLeft);
    continueItem->setPosition(kContinueAt);
    pauseRestartItem = hudButton("restartMenu", [this](engine::Ref* sender) { restart(sender); });
    pauseRestartItem->setAnchorPoint(kHangFromTopLeft);
    pauseRestartItem->setPosition(kPauseRestartAt);

    engine::Menu* menu = engine::Menu::create({pauseReturnItem, continueItem, pauseRestartItem});
    menu->setPosition(0, 0);
    pauseBoard->addChild(menu, kPauseMenuZOrder);
}

// Pausing stops the whole engine (updates, timers, actions) while drawing and touches go on, so the
// board's items still answer. The tutorial and a finished run cannot be paused.
void GamePlayMenuLayer::togglePause(engine::Ref* /*sender*/) {
    playSoundEffect(kClickSound);
    GamePlayScene* play = playLayer();
    if (play == nullptr || play->run().tutorialActive || play->run().runOver || leavingRun) {
        return;
    }
    engine::Director& director = engine::Director::shared();
    const bool pausing = !director.isPaused();
    if (pausing) {
        director.pause();
    }
    pauseBoard->setVisible(pausing);
    hudMenu->setVisible(!pausing);
    if (!pausing) {
        director.resume();
    }
}

} // namespace game
