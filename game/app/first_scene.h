#pragma once

#include "engine/scene/scene.h"

namespace game {

// The scene the launch runs first: the front end's start scene on its cover, with its sign-in layer
// asked whether today's board is due. Null only when the engine cannot build a scene at all.
engine::Scene* makeFirstScene();

} // namespace game
