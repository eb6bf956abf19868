#include "game/play/game_play_scene.h"
#include "game/play/motion_rules.h"

#include "game/avatar/player_sprite.h"
#include "game/core/node_helpers.h"
#include "game/data/item_counts.h"
#include "game/data/resource_catalogue.h"
#include "game/data/saved_keys.h"
#include "game/data/stage_tasks.h"
#include "game/hud/game_play_menu_layer.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_by.h"
#include "engine/action/sequence.h"
#include "engine/ui/progress_timer.h"

namespace game {
namespace {

// A rescued runner waits at this height while the revival plays.
constexpr float kRescueY = 190;

// "taskIndex" counts the stages offered from 1, so winning stage index i offers index i + 1, which
// is i + 2 counted from 1; never more than the game's 24 stages.
constexpr int kNextStageOffset = 2;

// The win: the pet flies off to the upper right over kPetLeavesSeconds; after kDashDelaySeconds the
// runner dashes kDashDistance to the right over kDashSeconds, and kBoardDelaySeconds after the dash
// starts the run is over and the result board comes. Longer delays let the player enjoy the win.
constexpr engine::Vec2 kPetLeavesTo{1000, 500};
constexpr float kPetLeavesSeconds = 2;
constexpr float kDashDelaySeconds = 0.4f;
constexpr float kBoardDelaySeconds = 0.2f;
constexpr engine::Vec2 kDashDistance{700, 0};
constexpr float kDashSeconds = 2;

// The runner's body lies where it fell, with the other effects of its segment.
constexpr const char* kBodyImage = "player_hurt.png";
constexpr engine::Vec2 kBodyAnchor{0.5f, 0.2f};
constexpr int kBodyZOrder = 50;

} // namespace

// Every frame: a runner that has fallen into a gap is rescued by the pet, or the run is lost.
void GamePlayScene::checkFall() {
    if (player->getPositionY() >= kFallenBelowY || runOver || player->lives == 0) {
        return;
    }
    if (player->petSprite) {
        reviving = true;
        player->setPositionY(kRescueY);
        startPetRescue();
    } else {
        player->lives = 0;
        loseLastLife(this);
    }
    player->jumpCount = 0;
    player->playJumpAction(player->getRunAction());
}

// The goal is reached on the ground: pickups, defeats and hazards stop, the pet flies off, and two
// steps follow — the dash, then the result board.
void GamePlayScene::startWinSequence() {
    raiseTaskIndex();
    powerBar->setPercentage(0);
    player->bigFrames = 0;
    isWon = true;
    winStepCount = 0;
    reviving = true;
    if (player->petSprite) {
        player->petSprite->runAction(engine::MoveTo::create(kPetLeavesSeconds, kPetLeavesTo));
    }
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kDashDelaySeconds),
        engine::CallFunc::create([this] { winStep(); }),
        engine::DelayTime::create(kBoardDelaySeconds),
        engine::CallFunc::create([this] { winStep(); }),
    }));
}

void GamePlayScene::winStep() {
    const int step = winStepCount++;
    if (step == 0) {
        player->runAction(engine::MoveBy::create(kDashSeconds, kDashDistance));
    } else if (step == 1) {
        runOver = true;
        if (GamePlayMenuLayer* menu = hud()) {
            menu->showOverBoard(true);
        }
    }
}

bool GamePlayScene::offerNextStageIfGoalReached() {
    if (*goalCounter < goalValue) {
        return false;
    }
    raiseTaskIndex();
    return true;
}

// Winning a stage offers the next one; a win never takes an offered stage away.
void GamePlayScene::raiseTaskIndex() {
    const int next = stageIndex + kNextStageOffset;
    if (next > offeredStageCount() && next <= kStageTaskCount) {
        userDefaults.setInt(saved_keys::kTaskIndex, next);
    }
}

// The last life is gone. The body stays behind in `node` (the segment where it happened, or the
// layer after a fall) and the result board comes up — or, when a revival may be offered, the layer
// stops and the HUD makes the offer. A run whose goal was already reached ends with a won board.
void GamePlayScene::loseLastLife(engine::Node* node) {
    for (int i = 0; i < kLifeCount; ++i) {
        if (engine::Node* icon = getChildByTag(kFirstLifeIconTag + i)) {
            icon->setVisible(player->lives > i);
        }
    }
    clearFires();
    player->setVisible(false);
    engine::Sprite* body = spriteOrEmpty(kBodyImage);
    body->setAnchorPoint(kBodyAnchor);
    body->setPosition(player->getPositionX() - node->getPositionX(), player->getPositionY());
    node->addChild(body, kBodyZOrder);

    GamePlayMenuLayer* menu = hud();
    const bool offerRevival = !userDefaults.getBool(saved_keys::kIsFirstRelive, true) &&
                              itemCount(ResourceCatalogue[kCatalogueBolus]) > 0 && menu != nullptr &&
                              menu->hasReliveButton();
    if (offerRevival) {
        // Only this layer stops; the HUD runs the offer's countdown.
        pause();
        menu->showReliveButton();
        return;
    }
    const bool won = offerNextStageIfGoalReached();
    if (menu != nullptr) {
        menu->showOverBoard(won);
    }
    runOver = true;
}

} // namespace game
