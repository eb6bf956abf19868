#include "game/play/game_play_scene.h"

#include "game/avatar/player_sprite.h"
#include "game/core/node_helpers.h"
#include "game/hud/game_play_menu_layer.h"

#include "engine/action/delay_time.h"
#include "engine/action/repeat.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/scene/director.h"
#include "engine/ui/progress_timer.h"

#include <algorithm>

namespace game {
namespace {

// The tutorial's stops, by distance run (and, for the flight lesson, by the power bar): raising a
// distance lets the player run longer before the lesson.
constexpr int kJumpLessonDistance = 400;
constexpr int kAttackLessonDistance = 900;
constexpr int kFlightLessonDistance = 1200;
constexpr float kFlightLessonPowerPercent = 95;
constexpr int kPillLessonDistance = 5200;

// The goal marker slides from x = kMarkerStartX to kMarkerStartX + kMarkerTravel as the goal fills,
// covering 1/kMarkerEasing of the remaining way each frame (a larger divisor eases slower).
constexpr float kMarkerStartX = 38;
constexpr float kMarkerTravel = 128;
constexpr float kMarkerEasing = 20;

// The done stamp lands from five times its size over 0.3 s.
constexpr const char* kDoneStampImage = "taskTypeDone.png";
constexpr float kDoneStampStartScale = 5;
constexpr float kDoneStampSeconds = 0.3f;

// The icon of the last life beats: up to 1.6, back to 1, up to 1.4, back to 1, each over
// lives × kPulseStepSeconds, then a rest of lives × kPulseRestSeconds — faster with fewer lives.
constexpr double kPulseStepSeconds = 0.1;
constexpr double kPulseRestSeconds = 0.15;
constexpr float kPulseBigScale = 1.6f;
constexpr float kPulseSmallScale = 1.4f;

} // namespace

// A run that is won or over teaches nothing more: a lesson then would stop the game over the result
// board (or before it), which could not even slide in.
void GamePlayScene::advanceTutorial() {
    if (!tutorialActive || isWon || runOver) {
        return;
    }
    const int distance = player->distance;
    int step = 0;
    if (distance > kJumpLessonDistance && tutorialStep == 0) {
        step = 1;
    } else if (distance > kAttackLessonDistance && tutorialStep == 1) {
        step = 2;
        // The attack lesson fills the power bar so the flight lesson can follow.
        player->power = kFullPower;
    } else if (powerBar->getPercentage() > kFlightLessonPowerPercent && tutorialStep == 2 &&
               distance > kFlightLessonDistance) {
        step = 3;
    } else if (distance > kPillLessonDistance && tutorialStep == 3) {
        step = 4;
    }
    if (step == 0) {
        return;
    }
    tutorialStep = step;
    // Everything stops until the control the picture teaches resumes it.
    engine::Director::shared().pause();
    if (GamePlayMenuLayer* menu = hud()) {
        menu->showTeahcer();
    }
    // The attack is ready at once.
    attackCooldown->setPercentage(0);
}

void GamePlayScene::checkGoal() {
    // A designer's trial runs on for as long as the designer likes.
    if (trial) {
        return;
    }
    float progress = static_cast<float>(*goalCounter) / static_cast<float>(goalValue);
    // The win waits for the runner to stand on the ground and for any attack to end. A run that is
    // already over has had its board (a won one, when its goal was reached): no second win follows.
    if (progress >= 1 && !reviving && !isWon && !runOver && player->jumpCount == 0 && !isAttacking) {
        startWinSequence();
    }
    progress = std::min(progress, 1.0f);
    const float target = progress * kMarkerTravel + kMarkerStartX;
    if (progress == 1 && goalDoneMark == nullptr) {
        goalDoneMark = spriteOrEmpty(kDoneStampImage);
        goalDoneMark->setAnchorPoint({0, 1});
        goalDoneMark->setPosition(goalTypeIcon->getPosition());
        goalDoneMark->setScale(kDoneStampStartScale);
        goalDoneMark->runAction(engine::ScaleTo::create(kDoneStampSeconds, 1));
        goalBoard->addChild(goalDoneMark);
    }
    // The marker only moves forward.
    const float x = goalMarker->getPositionX();
    if (x < target) {
        goalMarker->setPositionX(x + (target - x) / kMarkerEasing);
    }
}

void GamePlayScene::refreshLifeIcons() {
    for (int i = 0; i < kLifeCount; ++i) {
        if (engine::Node* icon = getChildByTag(kFirstLifeIconTag + i)) {
            icon->setVisible(player->lives > i);
        }
    }
    engine::Node* last = getChildByTag(player->lives + kFirstLifeIconTag - 1);
    if (last == nullptr || last->getActionByTag(kLifePulseTag) != nullptr) {
        return;
    }
    const double lives = player->lives;
    const auto step = static_cast<float>(lives * kPulseStepSeconds);
    const auto rest = static_cast<float>(lives * kPulseRestSeconds);
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleTo::create(step, kPulseBigScale),
        engine::ScaleTo::create(step, 1),
        engine::ScaleTo::create(step, kPulseSmallScale),
        engine::ScaleTo::create(step, 1),
        engine::DelayTime::create(rest),
    }));
    pulse->setTag(kLifePulseTag);
    last->runAction(pulse);
}

} // namespace game
