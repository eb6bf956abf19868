#pragma once

namespace game {

// Hands the front end's screens (the stage selection, the shop, the gold-pack store) to the layers
// below it through `sceneRoutes()`. Called once at launch, and by every test set-up.
void registerFrontEndRoutes();

} // namespace game
