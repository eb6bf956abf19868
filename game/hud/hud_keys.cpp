// The desktop keys of the boards. They press the same items a finger would, so every check of the
// handlers (the tutorial, a finished run, a disabled next button) holds for keys too. Esc is the
// desktop's back: in a run it pauses and continues as P does, on the result board it returns.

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
    // P is the pause button everywhere in a run, and on the pause board, where that button is
    // hidden, continue. Esc is the same, except on the result board.
    if (key == engine::Key::P || (key == engine::Key::Escape && !resultBoard->isVisible())) {
        togglePause(pauseBoard->isVisible() ? continueItem : pauseButton);
        return true;
    }
    if (resultBoard->isVisible()) {
        // The board's default, or for Esc (the desktop's back) its way home, the return button.
        if (confirm) {
            return press(lastRunWon ? nextButton : overRestartButton);
        }
        if (key == engine::Key::Escape) {
            return press(overReturnButton);
        }
        return false;
    }
    if (pauseBoard->isVisible()) {
        if (confirm) {
            return press(continueItem);
        }
        // The arrows move the menu focus over the board's three items (so a pad reaches return and
        // restart too); the run's other keys do nothing while it is paused. The Android back key
        // stays the back key.
        const bool arrow = key == engine::Key::Up || key == engine::Key::Down || key == engine::Key::Left ||
                           key == engine::Key::Right;
        return !arrow && key != engine::Key::AcBack;
    }
    return false;
}

} // namespace game
