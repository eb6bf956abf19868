#include "game/play/game_play_scene.h"
#include "game/play/motion_rules.h"

#include "game/avatar/player_sprite.h"
#include "game/core/comfort_settings.h"
#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"
#include "game/hud/game_play_menu_layer.h"
#include "game/hud/tutorial_lessons.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/sprite/sprite.h"

namespace game {
namespace {

// Touches right of this x jump; touches at it or left of it attack. The button pictures only show
// where to press.
constexpr int kJumpAttackSplitX = 400;

constexpr const char* kJumpSound = "jump.ogg";
constexpr const char* kSecondJumpSound = "jump2.ogg";

// The jump flash stands at the runner's feet, a little below them, above the segment's tiles.
constexpr float kJumpFlashDrop = 35;
constexpr int kEffectZOrder = 10;

} // namespace

void GamePlayScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || touches.front() == nullptr || !takesPlayInput()) {
        return;
    }
    // Touches arrive in design points with the origin at the lower left.
    const engine::Vec2 at = touches.front()->location;
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    // Every tap says where it landed; a debug line, so the console shows it only with --verbose.
    engine::logf(engine::LogLevel::Debug, "%d %d", x, y);
    if (x > kJumpAttackSplitX) {
        jump(nullptr);
    } else {
        attack(nullptr);
    }
}

// A paused run takes no play input: not under the pause board (a tap beside its items would jump
// the runner on continue) and not in the revival window, which holds the layer. The tutorial's
// lessons pause the game too, but they wait for these very controls.
bool GamePlayScene::takesPlayInput() const {
    if (isPaused()) {
        return false;
    }
    return !engine::Director::shared().isPaused() || tutorialActive;
}

// Whichever touch ended, both controls show their normal pictures again.
void GamePlayScene::onTouchesEnded(const std::vector<engine::Touch*>& /*touches*/) {
    attackButton->setVisible(true);
    jumpButton->setVisible(true);
    attackButtonLocked->setVisible(false);
    jumpButtonLocked->setVisible(false);
}

// The jump command: a jump, a double jump, or with enough power a flight. Every tap of the run
// counts, also one that is refused, so after a refused third tap the next one is a wing beat, not a
// flight. Once the run is over a tap only presses the button: counted, it would make the hidden
// runner "land" again after every tap on the result screen.
void GamePlayScene::jump(engine::Ref* /*sender*/) {
    if (isWon && !player->isVisible()) {
        return;
    }
    jumpButton->setVisible(false);
    jumpButtonLocked->setVisible(true);
    if (runOver) {
        return;
    }
    ++player->jumpCount;
    // The tutorial's jump and flight lessons: picture 1 is dismissed by any jump; at picture 3 the
    // first two taps only count, so the third one from the ground starts the flight it teaches;
    // picture 4 waits for the power pill.
    GamePlayMenuLayer* menu = tutorialActive ? hud() : nullptr;
    if (menu != nullptr) {
        if (menu->isTeacherVisible(kJumpLessonPicture)) {
            engine::logDebug("teach jump");
            menu->hideTeacher(kJumpLessonPicture);
            engine::Director::shared().resume();
        }
        if (menu->isTeacherVisible(kFlightLessonPicture)) {
            if (player->jumpCount <= kSecondJump) {
                return;
            }
            menu->hideTeacher(kFlightLessonPicture);
            engine::Director::shared().resume();
        }
        if (menu->isTeacherVisible(kPillLessonPicture)) {
            return;
        }
    }
    if (runOver || reviving) {
        return;
    }
    if (player->jumpCount > kSecondJump && player->power <= kFlightPower) {
        return;
    }
    applyJumpTap();
    addJumpFlash();
}

// A big runner never flies: its third tap and later apply nothing (the flash still shows).
void GamePlayScene::applyJumpTap() {
    const int taps = player->jumpCount;
    if (taps == kFirstJump) {
        player->verticalSpeed = kJumpSpeed;
        player->playJumpAction(player->getJumpAction());
        playSoundEffect(kJumpSound);
    } else if (taps == kSecondJump) {
        player->verticalSpeed = kJumpSpeed;
        player->playJumpAction(player->getJump2Action());
        playSoundEffect(kSecondJumpSound);
    } else if (!isBig()) {
        if (taps == kFlightStart) {
            player->verticalSpeed = kFlightStartSpeed;
            player->playJumpAction(player->getFlyAction());
        } else {
            player->verticalSpeed = kWingBeatSpeed;
        }
    }
}

void GamePlayScene::addJumpFlash() {
    engine::TMXTiledMap* segment = segmentUnder(static_cast<int>(player->getPositionX()));
    if (segment == nullptr) {
        return;
    }
    engine::Sprite* flash = engine::Sprite::create();
    flash->setAnchorPoint({0.5f, 0});
    playOnceAndLeave(flash, getJumpLightAction());
    flash->setOpacity(flashOpacity(flash->getOpacity()));
    flash->setPosition(player->getPosition() - segment->getPosition() - engine::Vec2(0, kJumpFlashDrop));
    segment->addChild(flash, kEffectZOrder);
}

} // namespace game
