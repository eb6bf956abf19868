/*
 * Builds the shared route table on first call, with every route empty.
 */
#include "game/core/scene_routes.h"

namespace game {

SceneRoutes& sceneRoutes() {
    static SceneRoutes routes;
    return routes;
}

} // namespace game
