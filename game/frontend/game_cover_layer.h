#pragma once

#include "game/data/saved_state.h"

#include "engine/scene/layer.h"

namespace engine {
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
} // namespace engine

namespace game {

class GameStartScene;

// The title screen: the column of five buttons, the settings button that unfolds the music and
// sound switches, and the confirmation panel that slides down for the quit question and the
// version notice.
class GameCoverLayer : public engine::Layer {
public:
    static GameCoverLayer* create();
    ~GameCoverLayer() override;
    bool init() override;
    void onKeyBackClicked() override;
    // Enter on the desktop: presses the start button, or the confirm button while the panel is open.
    bool onKeyPressed(engine::Key key) override;

    // ---- button handlers ----------------------------------------------------------------------
    // Slides the stage selection in; also called with no sender by the way back from a run.
    void start(engine::Ref* sender);
    void showVersion(engine::Ref* sender);
    void about(engine::Ref* sender);
    void more(engine::Ref* sender);
    void exit(engine::Ref* sender);
    void set(engine::Ref* sender);
    void onOff(engine::Ref* sender);
    void sureOrCancer(engine::Ref* sender);

    // ---- members ------------------------------------------------------------------------------
    engine::MenuItemImage* musicButton = nullptr;
    engine::MenuItemImage* soundButton = nullptr;
    engine::MenuItemImage* settingsButton = nullptr;
    engine::Sprite* musicOffMark = nullptr;
    engine::Sprite* soundOffMark = nullptr;
    SavedState savedState;
    engine::Sprite* panelTitle = nullptr;
    engine::Node* panel = nullptr;
    engine::Sprite* panelBoard = nullptr;
    engine::Menu* panelMenu = nullptr;
    engine::MenuItemImage* confirmButton = nullptr;
    engine::MenuItemImage* cancelButton = nullptr;
    engine::MenuItemImage* aboutButton = nullptr;
    engine::MenuItemImage* exitButton = nullptr;
    engine::MenuItemImage* moreButton = nullptr;
    engine::Menu* mainMenu = nullptr;
    engine::MenuItemImage* startButton = nullptr;
    engine::MenuItemImage* versionButton = nullptr;
    bool quitPanelOpen = false;
    bool versionPanelOpen = false;

protected:
    GameCoverLayer() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);

private:
    // The start scene this layer belongs to, or null.
    GameStartScene* startScene() const;

    // Pieces of the set-up (game_cover_layer.cpp), in the order it runs them.
    void createMainButtons();
    void createOffMarks();
    void createPanel();

    // The five items the panel switches off while it is open: start, version, settings and the two
    // switches. On again, the switches only while they are unfolded.
    void disableItemsUnderPanel();
    void enableItemsUnderPanel();
    // Puts a new title picture into the panel in place of the old one.
    void replacePanelTitle(const char* picture);
    void slidePanelTo(float y);
    // The end of the settings button's turn to unfolded: the switches take taps unless a panel is
    // open over them.
    void enableUnfoldedSwitches();
};

} // namespace game
