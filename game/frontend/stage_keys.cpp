// The desktop keys of the stage selection: the arrows move the choice between the offered markers,
// Enter starts the chosen stage, Esc returns to the cover.

#include "game/frontend/game_stage_layer.h"

#include "engine/ui/menu_item_image.h"

#include <cmath>
#include <limits>
#include <optional>

namespace game {
namespace {

// How much a marker off to the side counts against it when it is looked for in one direction: at
// 2, a marker straight ahead wins over one half as far but as far off to the side as ahead.
constexpr float kSidewaysWeight = 2;

std::optional<engine::Vec2> directionOf(engine::Key key) {
    switch (key) {
    case engine::Key::Left:
        return engine::Vec2(-1, 0);
    case engine::Key::Right:
        return engine::Vec2(1, 0);
    case engine::Key::Up:
        return engine::Vec2(0, 1);
    case engine::Key::Down:
        return engine::Vec2(0, -1);
    default:
        return std::nullopt;
    }
}

} // namespace

// Keys reach the layer while its key handling is on, which stays so after the return button: only
// an open selection acts on them.
bool GameStageLayer::onKeyPressed(engine::Key key) {
    if (!open_) {
        return false;
    }
    if (key == engine::Key::Enter) {
        choose(nullptr);
        return true;
    }
    // Esc, the desktop's back, is the return button here. The Android back key is not a key press
    // and still does nothing on the selection.
    if (key == engine::Key::Escape) {
        chooseReturn(nullptr);
        return true;
    }
    const std::optional<engine::Vec2> direction = directionOf(key);
    if (!direction) {
        return false;
    }
    // With no marker that way the arrow moves the menu focus instead, out to the return, shop and
    // start buttons, so a keyboard or a pad reaches them too.
    engine::MenuItemImage* marker = markerToward(*direction);
    if (marker == nullptr) {
        return false;
    }
    chooseStage(marker);
    return true;
}

// From the chosen marker (or, with none chosen, from the board's marker, the last one built).
engine::MenuItemImage* GameStageLayer::markerToward(engine::Vec2 direction) const {
    if (markerCount_ == 0) {
        return nullptr;
    }
    const int from = chosenTask >= 1 && chosenTask <= markerCount_ ? chosenTask : markerCount_;
    const engine::Vec2 origin = taskMarkers[static_cast<std::size_t>(from - 1)]->getPosition();
    engine::MenuItemImage* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (int i = 0; i < markerCount_; ++i) {
        engine::MenuItemImage* marker = taskMarkers[static_cast<std::size_t>(i)];
        const engine::Vec2 offset = marker->getPosition() - origin;
        const float ahead = offset.x * direction.x + offset.y * direction.y;
        if (i + 1 == from || ahead <= 0) {
            continue;
        }
        const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
        const float score = ahead + kSidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = marker;
        }
    }
    return best;
}

} // namespace game
