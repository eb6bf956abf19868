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

    // The price of a box being opened, not yet taken from the saved gold: the charge is stored
    // together with the prize when the animation ends, so a game closed during the animation
    // neither charges nor pays. The gold label already shows it paid. 0 when no box is opening.
    int pendingBoxCharge = 0;
    // The prize number last shown on the prize board, -1 before the first box.
    int lastPrize = -1;

    // While the box opens or the prize board shows, return, gold store and offers do nothing.
    bool isBusy() const;

protected:
    GameShopScene() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);

private:
    void addBackgroundAndPrice();
    void addHighlight();
    void addLabels();
    void addMenu();
    void addBoxPanel();
    void addPrizeBoard();
    // Row 1 to 4 of the offers for the button that sent a tap, or 0.
    int offerRow(engine::Ref* sender) const;
    void takeOffer(int row, int gold);
    // Stores the pending charge of the box with its prize, in one transaction.
    void settleBox(int prize);
};

} // namespace game
