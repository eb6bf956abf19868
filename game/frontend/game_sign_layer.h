#pragma once

#include "game/data/saved_state.h"

#include "engine/scene/layer.h"

#include <vector>

namespace engine {
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
} // namespace engine

namespace game {

// The daily sign-in board: seven day cells that give gold once a day, more for each day in a row.
// It waits off screen to the right; at launch `showSign` slides it in when today's sign-in is open.
class GameSignLayer : public engine::Layer {
public:
    static GameSignLayer* create();
    ~GameSignLayer() override;
    bool init() override;

    // Decides today's state and shows the board when a sign-in is open. Called once, at launch.
    void showSign();
    void sign(engine::Ref* sender);
    // The close button; `sign` also calls it with no sender.
    void signReturn(engine::Ref* sender);

    // ---- members ------------------------------------------------------------------------------
    engine::Sprite* signBackground = nullptr;
    engine::Sprite* signFrame = nullptr;
    engine::Menu* signMenu = nullptr;
    SavedState savedState;
    engine::MenuItemImage* signButton = nullptr;
    engine::Node* dayMarks = nullptr;
    // Today's day of the year, 0 (1 January) to 365, from local time.
    int today = 0;
    // The place of today's sign-in in the row, 0 to 6.
    int dayIndex = 0;
    // True from the board's opening until it is closed.
    bool boardShown = false;

    // What the board shows, read from its marks: the highlighted cell (-1 when none) and the cells
    // marked as signed, in order.
    int highlightCell() const;
    std::vector<int> markedCells() const;

protected:
    GameSignLayer() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);

private:
    void addHighlight(int cell);
    void addSignedMark(int cell);
    void openBoard();
    // The cover's main menu and back key, switched off while the board is shown.
    void setCoverInputEnabled(bool enabled);
};

} // namespace game
