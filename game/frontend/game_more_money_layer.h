#pragma once

#include "engine/scene/layer.h"

#include <array>

namespace engine {
class MenuItemImage;
class Ref;
} // namespace engine

namespace game {

class GameShopScene;

// The gold-pack store: six packs and a close button, sliding in from the right over its host. The
// shop hosts one (z-order 99) and opens it; the HUD hosts one (z-order 505) and never opens it. The
// store tells them apart by the host's tag: the HUD's is 4.
class GameMoreMoneyLayer : public engine::Layer {
public:
    static GameMoreMoneyLayer* create();
    ~GameMoreMoneyLayer() override;
    bool init() override;

    // Slides the store in.
    void showMoreJewel();
    void moreBuy(engine::Ref* sender);
    void moreReturn(engine::Ref* sender);

    std::array<engine::MenuItemImage*, 6> packButtons{};

protected:
    GameMoreMoneyLayer() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);

private:
    // The host when it is the shop; null for the HUD or no host.
    GameShopScene* shopHost() const;
};

} // namespace game
