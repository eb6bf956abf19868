#include "game/play/game_play_scene.h"

namespace game {

// A runner that has fallen into a gap is rescued by the pet, or the run is lost.
void GamePlayScene::checkFall() {}

// The last life is gone: the runner's body stays behind and the result board, or the revival
// offer, comes up.
void GamePlayScene::isGameover(engine::Node* /*node*/) {}

// The goal is reached: the runner dashes off and the result board comes up.
void GamePlayScene::startWinSequence() {}

} // namespace game
