#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"

#include "engine/ui/progress_timer.h"

namespace game {
namespace {

// On foot the bar covers 1/kBarEasing of the way to the runner's power each frame; a larger
// divisor makes it follow more lazily.
constexpr float kBarEasing = 20;
// The glow shows once power is above this, so the player knows a flight is near.
constexpr int kGlowAbovePower = 97;
// A flight drains the bar by this much a frame: a full bar carries about 8.3 s of flight. More
// drains faster and makes flights shorter.
constexpr float kFlightDrainPerFrame = 0.2f;
// When the bar runs empty the flight ends with a somersault thrown upward at this speed.
constexpr float kFlightEndSpeed = 16;

} // namespace

// The bar follows the runner's power on foot, and drains while it flies; the flight ends when the
// bar is empty. After the goal is reached a flight leaves the bar alone.
void GamePlayScene::refreshPowerBar() {
    if (player->power > kFullPower) {
        player->power = kFullPower;
    }
    engine::Node* glow = getChildByTag(kPowerGlowTag);
    float percent = powerBar->getPercentage();
    const auto power = static_cast<float>(player->power);
    if (!isFlying) {
        if (power > percent) {
            percent += (power - percent) / kBarEasing;
        } else if (power < percent) {
            percent -= (percent - power) / kBarEasing;
        }
        if (glow != nullptr) {
            glow->setVisible(player->power > kGlowAbovePower);
        }
    } else if (!isWon) {
        if (glow != nullptr) {
            glow->setVisible(true);
        }
        percent -= kFlightDrainPerFrame;
        if (percent <= 0) {
            percent = 0;
            player->verticalSpeed = kFlightEndSpeed;
            player->power = 0;
            // Playing the somersault stops the fly loop: the flight is over.
            player->playJumpAction(player->getJump2Action());
        }
    }
    powerBar->setPercentage(percent);
}

} // namespace game
