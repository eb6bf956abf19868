// The desktop keys of the boards. They press the same items a finger would, so every check of the
// handlers (the tutorial, a finished run, a disabled next button) holds for keys too.

#include "game/hud/game_play_menu_layer.h"

#include "engine/ui/menu_item_image.h"

namespace game {
namespace {

// Presses `item` when a finger could: it is on the screen and enabled.
bool press(engine::MenuItemImage* item) {
    if (item != nullptr && item->isVisible() && item->isEnabled()) {
        item->activate();
    }
    return true;
}

} // namespace

bool GamePlayMenuLayer::onKeyPressed(engine::Key key) {
    const bool confirm = key == engine::Key::Enter || key == engine::Key::Space;
    if (key == engine::Key::P) {
        // P is the pause button, and on the pause board, where that button is hidden, continue.
        stop(pauseBoard->isVisible() ? continueItem : pauseButton);
        return true;
    }
    if (pauseBoard->isVisible()) {
        if (confirm || key == engine::Key::Escape) {
            return press(continueItem);
        }
        // The arrows move the menu focus over the board's three items (so a pad reaches return and
        // restart too); the run's other keys do nothing while it is paused. The Android back key
        // stays the back key.
        const bool arrow = key == engine::Key::Up || key == engine::Key::Down || key == engine::Key::Left ||
                           key == engine::Key::Right;
        return !arrow && key != engine::Key::AcBack;
    }
    if (resultBoard->isVisible() && confirm) {
        return press(lastRunWon ? nextButton : overRestartButton);
    }
    return false;
}

} // namespace game
