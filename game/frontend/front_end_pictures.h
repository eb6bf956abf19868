#pragma once

#include <span>

namespace game {

// The pictures the front end's start scene loads while it is built (the cover, the sign-in board
// and the stage selection, with the stage map's own picture), in about the order it asks for them.
// The launch has them decoded on other threads before the scene is built; a picture missing here
// is only decoded later, on the main thread, and a test holds the list to what the scene loads.
std::span<const char* const> frontEndPictures();

} // namespace game
