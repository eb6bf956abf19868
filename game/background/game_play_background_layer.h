#pragma once

#include "engine/scene/layer.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

// The tag the play scene knows the background by.
inline constexpr int kBackgroundLayerTag = 3;

// The lowest layer of a run: a row of one background picture with clouds in front, drifting left at
// a slow constant pace until the run is over. It knows nothing of the map segments.
class GamePlayBackgroundLayer : public engine::Layer {
public:
    static GamePlayBackgroundLayer* create();
    ~GamePlayBackgroundLayer() override;
    void update(float dt) override;
    bool init() override;

    // Appends one tile at the right end of the row and one cloud at the right edge of the screen.
    void createBackground();

    // The tile added last; null before the first.
    engine::Sprite* lastTile = nullptr;
    // Asked every frame whether the run is over, when the row stops drifting. The scene builder sets
    // it after both layers exist; the background knows nothing else of the run.
    std::function<bool()> runIsOver;
    std::string tileImage;
    // The distance between the left edges of two neighbouring tiles.
    int tileWidth = 0;
    // The stage index modulo 3, set before the set-up.
    int backgroundStyle = 0;

protected:
    GamePlayBackgroundLayer() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    template <class T, class Configure, class... Args>
    friend T* engine::createConfigured(Configure&& configure, Args&&... args);

private:
    bool isRunOver() const;
};

} // namespace game
