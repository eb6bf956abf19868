// The item buttons: the power pill, the shield and the shop, and the revival with a power pill with
// the countdown of its window.

#include "game/hud/game_play_menu_layer.h"
#include "game/hud/hud_buttons.h"
#include "game/hud/hud_controls.h"

#include "game/avatar/player_sprite.h"
#include "game/core/sound_effect.h"
#include "game/data/item_counts.h"
#include "game/data/resource_catalogue.h"
#include "game/data/static_data.h"
#include "game/data/tunable_keys.h"
#include "game/hud/tutorial_lessons.h"
#include "game/play/game_play_scene.h"

#include "engine/scene/director.h"
#include "engine/ui/menu_item_image.h"
#include "engine/ui/progress_timer.h"

namespace game {
namespace {

// How many pills or shields a press on an empty button grants (tunables).
constexpr const char* kPillPackKey = kHudPillPackKey;
constexpr const char* kShieldPackKey = kHudShieldPackKey;
// The revival window's bar starts full and loses this much each frame: 200 frames, about 3.3 s.
// A smaller step leaves the player longer to decide.
constexpr float kFullTimer = 100;
constexpr float kTimerStepPerFrame = 0.5f;

const char* bolusKey() {
    return ResourceCatalogue[kCatalogueBolus];
}
const char* defenseKey() {
    return ResourceCatalogue[kCatalogueDefense];
}

} // namespace

// At the tutorial's last picture the pill is taken without looking at the count (a count of 0 stays
// 0). Elsewhere an empty count takes the in-play pack first, and only the next press uses a pill.
void GamePlayMenuLayer::usePill(engine::Ref* /*sender*/) {
    GamePlayScene* play = playLayer();
    if (play == nullptr) {
        return;
    }
    if (play->run().tutorialActive) {
        if (!isTeacherVisible(kPillLessonPicture)) {
            return;
        }
        hideTeacher(kPillLessonPicture);
        play->endTutorial();
        engine::Director::shared().resume();
    } else if (itemCount(bolusKey()) == 0) {
        addItems(bolusKey(), StaticData::sharedStaticData()->intFromKey(kPillPackKey));
        return;
    }
    PlayerSprite* runner = play->run().player;
    if (runner->getPositionY() > kLowestPillHeight && runner->isVisible() && !play->run().runOver &&
        runner->bigFrames == 0 && !play->run().isFlying) {
        runner->growBig();
        spendItem(bolusKey());
    }
}

void GamePlayMenuLayer::useShield(engine::Ref* /*sender*/) {
    playSoundEffect(kClickSound);
    GamePlayScene* play = playLayer();
    if (play == nullptr || play->run().tutorialActive) {
        return;
    }
    if (itemCount(defenseKey()) == 0) {
        addItems(defenseKey(), StaticData::sharedStaticData()->intFromKey(kShieldPackKey));
        return;
    }
    PlayerSprite* runner = play->run().player;
    if (shieldButton->isVisible() && runner->shieldSprite == nullptr) {
        runner->addProtect();
        spendItem(defenseKey());
    }
}

void GamePlayMenuLayer::shop(engine::Ref* /*sender*/) {
    GamePlayScene* play = playLayer();
    if (play == nullptr || play->run().tutorialActive) {
        return;
    }
    openShopScene();
}

bool GamePlayMenuLayer::hasReliveButton() const {
    return reliveButton != nullptr;
}

// The play layer has already stopped itself; the HUD keeps running the countdown.
void GamePlayMenuLayer::showReliveButton() {
    if (reliveButton != nullptr) {
        reliveButton->setVisible(true);
    }
}

void GamePlayMenuLayer::takePillRevival(engine::Ref* /*sender*/) {
    playSoundEffect(kClickSound);
    GamePlayScene* play = playLayer();
    if (reliveButton == nullptr || !reliveButton->isVisible() || play == nullptr) {
        return;
    }
    reliveButton->setVisible(false);
    play->resume();
    play->reviveWithPill();
    // The window may open again later in the run, with a full bar.
    reliveTimer->setPercentage(kFullTimer);
    spendItem(bolusKey());
}

// Left alone, the window closes and the run ends with the board its goal gives.
void GamePlayMenuLayer::advanceReliveWindow() {
    reliveTimer->setPercentage(reliveTimer->getPercentage() - kTimerStepPerFrame);
    if (reliveTimer->getPercentage() > 0) {
        return;
    }
    GamePlayScene* play = playLayer();
    reliveButton->setVisible(false);
    play->resume();
    play->endRun();
    showOverBoard(play->offerNextStageIfGoalReached());
}

} // namespace game
