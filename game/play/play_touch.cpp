#include "game/play/game_play_scene.h"

#include "engine/base/log.h"
#include "engine/sprite/sprite.h"

namespace game {
namespace {

// Touches right of this x jump; touches at it or left of it attack. The button pictures only show
// where to press.
constexpr int kJumpAttackSplitX = 400;

} // namespace

void GamePlayScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || touches.front() == nullptr) {
        return;
    }
    // Touches arrive in design points with the origin at the lower left.
    const engine::Vec2 at = touches.front()->location;
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    engine::logf("%d %d", x, y);
    if (x > kJumpAttackSplitX) {
        jump(nullptr);
    } else {
        att(nullptr);
    }
}

// Whichever touch ended, both controls show their normal pictures again.
void GamePlayScene::onTouchesEnded(const std::vector<engine::Touch*>& /*touches*/) {
    attackButton->setVisible(true);
    jumpButton->setVisible(true);
    attackButtonLocked->setVisible(false);
    jumpButtonLocked->setVisible(false);
}

// The jump command: a jump, a double jump, or with enough power a flight.
void GamePlayScene::jump(engine::Ref* /*sender*/) {}

} // namespace game
