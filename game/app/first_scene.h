#pragma once

#include "engine/scene/scene.h"

namespace game {

// The scene the launch runs first. This is where the front end plugs in: the start scene, with its
// sign-in layer asked whether today's board is due. Until the front end exists it is a stand-in.
// Null only when the engine cannot build a scene at all.
engine::Scene* makeFirstScene();

} // namespace game
