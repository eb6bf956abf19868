#pragma once

#include "engine/scene/scene.h"

#include <string>

namespace game {

// The scene the launch runs first: the front end's start scene on its cover, with its sign-in layer
// asked whether today's board is due. Null only when the engine cannot build a scene at all.
engine::Scene* makeFirstScene();

// Starts decoding the first scene's pictures on other threads, found in `resourceFolder` (after any
// overlay folders): called before the window and renderer are made, so that the pictures are ready
// when the scene is built. The launch frees whatever the scene did not take.
void startDecodingFirstScene(const std::string& resourceFolder);

// Starts decoding the pictures every run loads, for a run started later, once the first frame is on
// screen, so that they do not compete with the first scene's.
void startDecodingRunPicturesAfterTheFirstFrame();

} // namespace game
