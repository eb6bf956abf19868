#pragma once

#include "game/data/saved_state.h"
#include "game/data/stage_tasks.h"

#include "engine/scene/layer.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
class TMXTiledMap;
struct TmxObject;
} // namespace engine

namespace game {

// The stage selection: the stage map from "choose.tmx" with a marker per offered stage, the
// pulsing task board over the chosen one, and the return, start and shop buttons. It waits off
// screen to the right until the cover's start slides it in.
class GameStageLayer : public engine::Layer {
public:
    static GameStageLayer* create();
    ~GameStageLayer() override;
    bool init() override;
    // Desktop keys while the selection is shown: the arrows choose the nearest offered marker that
    // way, Enter starts the chosen stage, Esc is the return button.
    bool onKeyPressed(engine::Key key) override;

    // Rebuilds the markers and buttons and slides the layer in.
    void showChoose();

    // ---- button handlers ----------------------------------------------------------------------
    void chooseStage(engine::Ref* sender);
    void choose(engine::Ref* sender);
    void chooseReturn(engine::Ref* sender);
    void shop(engine::Ref* sender);

    // ---- members ------------------------------------------------------------------------------
    SavedState savedState;
    engine::TMXTiledMap* stageMap = nullptr;
    engine::Menu* stageMenu = nullptr;
    engine::Sprite* taskBoard = nullptr;
    engine::Sprite* taskContent = nullptr;
    // The chosen stage number, 1 to 24; 0 until a stage is chosen.
    int chosenTask = 0;
    std::array<engine::MenuItemImage*, kStageTaskCount> taskMarkers{};

    // ---- what the last `showChoose` offered (read by the script dump and tests) ------------------
    // How many markers stand in the menu now.
    int markerCount() const { return markerCount_; }
    // The stage number that wears "contentIndex.png", or 0 when no marker is the newest.
    int newestTask() const { return newestTask_; }
    // The picture on the task board, or empty when it shows none.
    const std::string& taskPicture() const { return taskPicture_; }
    // True from `showChoose` until `chooseReturn`.
    bool isOpen() const { return open_; }

protected:
    GameStageLayer() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);

private:
    // The objects of the map's group "task", the stages 1, 2, 3 … in file order; empty without a
    // map or a group.
    const std::vector<engine::TmxObject>* taskObjects() const;
    void createButtons();
    // Stands the board 20 points above `marker` and shows stage `stage`'s picture on it; stage 0
    // leaves it without a picture.
    void moveBoardTo(const engine::MenuItemImage& marker, int stage);
    void showTaskPicture(int stage);
    // The offered marker nearest to the chosen one in direction `direction`, or null.
    engine::MenuItemImage* markerToward(engine::Vec2 direction) const;

    int markerCount_ = 0;
    int newestTask_ = 0;
    std::string taskPicture_;
    bool open_ = false;
};

} // namespace game
