#pragma once

#include <span>

namespace game {

// The pictures every run loads whatever its stage (the runner, the enemies, the effects, the HUD and
// its boards), those its first seconds load included. The launch has them decoded on other threads
// once the cover is on screen, so that pressing "Go!" does not wait for them; a test holds the list
// to what a run loads.
std::span<const char* const> runPictures();

} // namespace game
