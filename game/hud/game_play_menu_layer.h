#pragma once

#include "engine/scene/layer.h"

namespace game {

// The tag the play layer finds the HUD by.
inline constexpr int kHudLayerTag = 4;

// The HUD over a run. For now it is the layer and its per-frame refresh; its counters, item buttons,
// tutorial pictures and boards are built on it.
class GamePlayMenuLayer : public engine::Layer {
public:
    static GamePlayMenuLayer* create();
    ~GamePlayMenuLayer() override;
    void update(float dt) override;
    bool init() override;

    // Shows the tutorial picture of the play layer's current tutorial step.
    void showTeahcer();

protected:
    GamePlayMenuLayer() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
};

} // namespace game
