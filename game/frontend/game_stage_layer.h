#pragma once

#include "game/data/saved_state.h"
#include "game/play/stage_tasks.h"

#include "engine/scene/layer.h"

#include <array>

namespace engine {
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
class TMXTiledMap;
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

    // Rebuilds the markers and buttons and slides the layer in.
    void showChoose();

    // ---- button handlers ----------------------------------------------------------------------
    void indexChosse(engine::Ref* sender);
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

protected:
    GameStageLayer() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
};

} // namespace game
