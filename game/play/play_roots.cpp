#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/core/comfort_settings.h"

#include "engine/action/jump_by.h"

namespace game {
namespace {

// Each step of a big runner on the ground dips the whole layer kTremorDepth points and back in
// kTremorSeconds; a deeper dip makes the runner feel heavier.
constexpr float kTremorDepth = -5;
constexpr float kTremorSeconds = 0.05f;

} // namespace

// The tremor of a big runner's steps, every time the layer's 0.2-second timer fires; a big runner
// in the air makes none.
void GamePlayScene::createRootSprite(float /*dt*/) {
    if (player->jumpCount == 0 && isBig() && !comfortSettings().reduceMotion) {
        runAction(engine::JumpBy::create(kTremorSeconds, {0, 0}, kTremorDepth, 1));
    }
}

} // namespace game
