#pragma once

#include "game/data/saved_state.h"

#include "engine/scene/layer.h"

#include <array>

namespace engine {
class LabelAtlas;
class Menu;
class MenuItemImage;
class Ref;
class Scene;
class Sprite;
} // namespace engine

namespace game {

class GameMoreMoneyLayer;

// The shop: gold and item counts, four goods (power pill, lottery box, shield, pet) and the
// gold-pack store. Despite its name it is a layer; `getShopScene` wraps it in a scene of its own that
// callers push over the running scene, and its return button pops it.
class GameShopScene : public engine::Layer {
public:
    static GameShopScene* create();
    // A new scene holding a new shop as its only child.
    static engine::Scene* getShopScene();
    ~GameShopScene() override;
    bool init() override;
    void update(float dt) override;

    // Refreshes the pet button and every label from the saved state.
    void checkShop();
    // Refreshes the labels.
    void showShop();

    // ---- button handlers ----------------------------------------------------------------------
    void shopReturn(engine::Ref* sender);
    void moreMoney(engine::Ref* sender);
    void chooseIndex(engine::Ref* sender);
    void boxSure(engine::Ref* sender);

    // ---- the lottery box ----------------------------------------------------------------------
    void showBox();
    void boxEnd();
    void showBoxMenu(int prize);

    // ---- members ------------------------------------------------------------------------------
    std::array<engine::LabelAtlas*, 3> countLabels{};
    engine::LabelAtlas* moneyLabel = nullptr;
    SavedState savedState;
    std::array<engine::MenuItemImage*, 4> offerButtons{};
    engine::Sprite* petOwnedMark = nullptr;
    engine::Node* boxPanel = nullptr;
    engine::Sprite* boxSprite = nullptr;
    engine::Sprite* boxLight = nullptr;
    engine::MenuItemImage* boxSureButton = nullptr;
    engine::Node* prizeBoard = nullptr;
    engine::Menu* prizeMenu = nullptr;
    engine::Sprite* prizeSprite = nullptr;
    engine::Sprite* prizeBoardImage = nullptr;
    engine::Sprite* highlightSprite = nullptr;
    GameMoreMoneyLayer* goldStore = nullptr;
    engine::Menu* shopMenu = nullptr;

protected:
    GameShopScene() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
};

} // namespace game
