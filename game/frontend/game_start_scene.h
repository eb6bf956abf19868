#pragma once

#include "engine/scene/scene.h"

namespace game {

class GameCoverLayer;
class GameSignLayer;
class GameStageLayer;

// The front end: one scene that stacks the cover menu, the daily sign-in board and the stage
// selection, drawn in that order. The launch runs it first; a return from a run builds a new one
// and opens it on the stage selection.
class GameStartScene : public engine::Scene {
public:
    static GameStartScene* create();
    bool init() override;

    // Plain references to children the scene owns through its child list.
    GameStageLayer* stageLayer = nullptr;
    GameCoverLayer* coverLayer = nullptr;
    GameSignLayer* signLayer = nullptr;

protected:
    GameStartScene() = default;
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
};

} // namespace game
