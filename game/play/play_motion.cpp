#include "game/play/game_play_scene.h"

namespace game {

// The motion step: the runner's fall and landing on the tiles of the segment under it, its
// pickups and the hazards at its feet.
void GamePlayScene::movePlayer() {}

} // namespace game
