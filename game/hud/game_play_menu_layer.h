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

    // ---- what the end of a run asks of the HUD ------------------------------------------------
    // The result board of a run that is over; `won` chooses its title. The board is not built yet:
    // the HUD keeps the result and says it in the log, as the board will.
    void showOverBoard(bool won);
    // Whether the HUD has its revival button. It will have one only when the run began with a power
    // pill; until the revival window is built it has none, so no run waits on an offer it cannot
    // make.
    bool hasReliveButton() const;
    // Opens the revival window by showing the revival button (nothing to show yet).
    void showReliveButton();

    // The result the last result board showed.
    bool lastRunWon = false;

protected:
    GamePlayMenuLayer() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
};

} // namespace game
