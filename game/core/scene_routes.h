#pragma once

#include <functional>

namespace engine {
class Layer;
class Scene;
} // namespace engine

namespace game {

// The screens a lower layer opens that belong to a higher one: the HUD leaves a run for the stage
// selection, opens the shop and hosts the gold-pack store, all of which the front end builds. The
// front end fills these in (`registerFrontEndRoutes`) when the game starts, so the HUD names no
// front-end type and the layers keep running downwards only.
struct SceneRoutes {
    // The front end opened on the stage selection, as its start button would open it.
    std::function<engine::Scene*()> stageSelection;
    // The shop, pushed over a run.
    std::function<engine::Scene*()> shop;
    // A gold-pack store, hidden to the right, for a host layer to add.
    std::function<engine::Layer*()> goldStore;
};

// The one set of routes of the process. A route left empty builds nothing, and the caller stays
// where it is.
SceneRoutes& sceneRoutes();

} // namespace game
