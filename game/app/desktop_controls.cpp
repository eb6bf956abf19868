#include "game/app/desktop_controls.h"

#include "game/core/game_actions.h"
#include "game/hud/game_play_menu_layer.h"
#include "game/play/game_play_scene.h"
#include "game/play/play_controls.h"

#include "engine/platform/platform.h"
#include "engine/scene/director.h"
#include "engine/ui/menu_item_image.h"

namespace game {
namespace {

using engine::ActionEffect;
using engine::ControlContext;

GamePlayMenuLayer* runningHud() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    return scene == nullptr ? nullptr : dynamic_cast<GamePlayMenuLayer*>(scene->getChildByTag(kHudLayerTag));
}

// A HUD button is pressed at its centre, wherever the HUD has put it.
ActionEffect hudButton(engine::MenuItemImage* GamePlayMenuLayer::*button) {
    return ActionEffect::touchWhere([button]() -> std::optional<engine::Vec2> {
        GamePlayMenuLayer* hud = runningHud();
        engine::MenuItemImage* item = hud != nullptr ? hud->*button : nullptr;
        if (item == nullptr) {
            return std::nullopt;
        }
        const engine::Size& size = item->getContentSize();
        return item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    });
}

} // namespace

ControlContext currentControlContext() {
    engine::Director& director = engine::Director::shared();
    engine::Scene* scene = director.getRunningScene();
    auto* play =
        scene == nullptr ? nullptr : dynamic_cast<GamePlayScene*>(scene->getChildByTag(kPlayLayerTag));
    if (play == nullptr) {
        return ControlContext::Menus;
    }
    // A tutorial lesson holds the game until its own control is pressed, whatever the run was doing
    // when it came (a rescue, say): the controls must reach it.
    if (director.isPaused()) {
        return play->run().tutorialActive ? ControlContext::Play : ControlContext::Menus;
    }
    // During a rescue and the win's dash the controls stay the run's: a jump then counts and moves
    // nothing, whereas as a menu key it would press whatever HUD button the focus found.
    return play->run().runOver ? ControlContext::Menus : ControlContext::Play;
}

void bindDesktopControls(engine::Platform& platform) {
    engine::Controller& controller = platform.controller();
    handGameActionsTo(controller);
    controller.setEffect(ControlContext::Play, action::Jump, ActionEffect::touchAt(kJumpButtonAt));
    controller.setEffect(ControlContext::Play, action::Up, ActionEffect::touchAt(kJumpButtonAt));
    // The pad's A (and Enter) confirm everywhere; in a run confirming is jumping.
    controller.setEffect(ControlContext::Play, action::Confirm, ActionEffect::touchAt(kJumpButtonAt));
    controller.setEffect(ControlContext::Play, action::Attack, ActionEffect::touchAt(kAttackButtonAt));
    // The HUD answers P (the pause action's key) itself; where it does not, the button is pressed.
    controller.setEffect(ControlContext::Play, action::Pause, hudButton(&GamePlayMenuLayer::pauseButton));
    controller.setEffect(ControlContext::Play, action::Pill, hudButton(&GamePlayMenuLayer::bigButton));
    controller.setEffect(ControlContext::Play, action::Shield, hudButton(&GamePlayMenuLayer::shieldButton));
    // In a run the arrows other than Up have no control to press.
    for (engine::InputAction arrow : {action::Down, action::Left, action::Right}) {
        controller.setEffect(ControlContext::Play, arrow, ActionEffect::none());
    }
    controller.setContextQuery(currentControlContext);
}

} // namespace game
