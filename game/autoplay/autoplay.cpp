#include "game/autoplay/autoplay.h"

#include "game/avatar/player_sprite.h"
#include "game/data/resource_catalogue.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/data/stage_tasks.h"
#include "game/frontend/game_cover_layer.h"
#include "game/frontend/game_shop_scene.h"
#include "game/frontend/game_sign_layer.h"
#include "game/frontend/game_stage_layer.h"
#include "game/frontend/game_start_scene.h"
#include "game/hud/game_play_menu_layer.h"
#include "game/play/game_play_scene.h"
#include "game/play/play_controls.h"

#include "engine/scene/director.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <algorithm>

namespace game {
namespace {

// The tutorial pictures and the control each one teaches.
constexpr int kJumpLesson = 1;
constexpr int kAttackLesson = 2;
constexpr int kFlightLesson = 3;
constexpr int kPillLesson = 4;

// The bot strikes when an enemy stands this far ahead of the runner or nearer (its strike would land
// soon), and not behind it; the strike protects the runner while it plays and beats the enemy once
// it is within reach. Striking earlier wastes the strike's rest; later lets the enemy's strike land.
constexpr float kStrikeAheadFrom = -30;
constexpr float kStrikeAheadTo = 190;
// Enemies this much higher or lower than the runner's feet are out of the strike's reach.
constexpr float kStrikeBelow = -60;
constexpr float kStrikeAbove = 110;

// The strike plays for about this many frames (twelve pictures there and back at 0.05 s).
constexpr int kStrikeFrames = 34;

// A power pill works above this height; the bot keeps it for when no tap timing avoids a hit within
// kPillWhenHurtWithin frames.
constexpr float kPillFloor = 100;
constexpr int kPillWhenHurtWithin = 30;

// Frames the bot waits on a result board or a menu before it presses, like a person reading it.
constexpr int kBoardReadingFrames = 240;
constexpr int kMenuReadingFrames = 30;

bool isOnScreen(const engine::Node* node) {
    for (const engine::Node* at = node; at != nullptr; at = at->getParent()) {
        if (!at->isVisible()) {
            return false;
        }
    }
    return node != nullptr;
}

GamePlayScene* playLayerOf(engine::Scene* scene) {
    return scene == nullptr ? nullptr : dynamic_cast<GamePlayScene*>(scene->getChildByTag(kPlayLayerTag));
}

GamePlayMenuLayer* hudOf(engine::Scene* scene) {
    return scene == nullptr ? nullptr : dynamic_cast<GamePlayMenuLayer*>(scene->getChildByTag(kHudLayerTag));
}

} // namespace

Autoplay& sharedAutoplay() {
    static Autoplay bot;
    return bot;
}

void Autoplay::attach() {
    attached_ = true;
    engine::Director::shared().setBeforeFrame([this] { beforeFrame(); });
}

void Autoplay::detach() {
    attached_ = false;
    engine::Director::shared().setBeforeFrame({});
}

void Autoplay::beforeFrame() {
    engine::Director& director = engine::Director::shared();
    // Nothing reaches the game during a fade; the bot waits for the new screen.
    if (director.isInTransition()) {
        return;
    }
    engine::Scene* scene = director.getRunningScene();
    if (GamePlayScene* play = playLayerOf(scene)) {
        playRun(*play);
    } else if (scene != nullptr) {
        lastSight_.reset();
        currentRun_ = nullptr;
        useFrontEnd(*scene);
    }
}

void Autoplay::playRun(GamePlayScene& play) {
    GamePlayMenuLayer* hud = hudOf(engine::Director::shared().getRunningScene());
    if (hud == nullptr || play.player == nullptr) {
        return;
    }
    // A new run may be built where the old one stood in memory: its frame count starting again tells.
    if (currentRun_ != &play || play.frameCount < lastRunFrame_) {
        currentRun_ = &play;
        framesOnBoard_ = 0;
        runRecorded_ = false;
        lastSight_.reset();
    }
    lastRunFrame_ = play.frameCount;
    if (play.runOver) {
        recordRunEnd(play);
        leaveResultBoard(play, *hud);
        return;
    }
    if (answerTutorial(play, *hud) || engine::Director::shared().isPaused()) {
        return;
    }
    const RunSight sight = lookAtRun(play, lastSight_ ? &*lastSight_ : nullptr);
    lastSight_ = sight;
    if (sight.won || sight.reviving) {
        return;
    }
    useItems(play, *hud);
    strikeFramesLeft_ = sight.attacking ? std::max(0, strikeFramesLeft_ - 1) : 0;
    if (sight.attackReady && !sight.flying && !sight.attacking && strikeNow(sight)) {
        tap(kAttackButtonAt);
        strikeFramesLeft_ = kStrikeFrames;
    }
    if (planner_.shouldTapNow(play, sight, strikeFramesLeft_)) {
        tap(kJumpButtonAt);
        strikeFramesLeft_ = 0;
    }
}

// Each tutorial picture waits for the control it teaches; the flight lesson wants three taps.
bool Autoplay::answerTutorial(const GamePlayScene& play, const GamePlayMenuLayer& hud) {
    if (!play.tutorialActive) {
        return false;
    }
    if (hud.isTeacherVisible(kJumpLesson) || hud.isTeacherVisible(kFlightLesson)) {
        tap(kJumpButtonAt);
        return true;
    }
    if (hud.isTeacherVisible(kAttackLesson)) {
        tap(kAttackButtonAt);
        return true;
    }
    if (hud.isTeacherVisible(kPillLesson)) {
        tapNode(hud.bigButton);
        return true;
    }
    return false;
}

// A shield as soon as the run allows one, the revival whenever it is offered, and a pill when the
// planner sees no way past the next hazard.
void Autoplay::useItems(const GamePlayScene& play, const GamePlayMenuLayer& hud) {
    if (isOnScreen(hud.reliveButton)) {
        tapNode(hud.reliveButton);
        return;
    }
    const PlayerSprite& runner = *play.player;
    if (runner.shieldSprite == nullptr && SavedState::getInt(ResourceCatalogue[kCatalogueDefense], 0) > 0 &&
        isOnScreen(hud.shieldButton)) {
        tapNode(hud.shieldButton);
        return;
    }
    const bool standing = runner.jumpCount == 0 && runner.verticalSpeed == 0;
    if (standing && !play.isBig() && runner.getPositionY() > kPillFloor &&
        SavedState::getInt(ResourceCatalogue[kCatalogueBolus], 0) > 0 && isOnScreen(hud.bigButton) &&
        lastSight_) {
        const JumpPlanner::FirstMoves best = planner_.search(play, *lastSight_, strikeFramesLeft_);
        if (std::max(best.waitLasts, best.tapLasts) < kPillWhenHurtWithin) {
            tapNode(hud.bigButton);
        }
    }
}

// The enemies the bot already sees in this frame's sight.
bool Autoplay::strikeNow(const RunSight& sight) const {
    for (const RunSight::Enemy& enemy : sight.enemies) {
        const float ahead = enemy.at.x - sight.runner.x;
        const float rise = enemy.at.y - sight.runner.y;
        if (ahead >= kStrikeAheadFrom && ahead <= kStrikeAheadTo && rise >= kStrikeBelow &&
            rise <= kStrikeAbove) {
            return true;
        }
    }
    return false;
}

void Autoplay::recordRunEnd(const GamePlayScene& play) {
    if (runRecorded_) {
        return;
    }
    runRecorded_ = true;
    runs_.push_back({play.stageIndex, play.isWon, play.player->lives, play.player->runMoney});
}

// After a win the bot goes back to the stage selection to start the newly offered stage, as the
// campaign asks; after a loss it tries the stage again.
void Autoplay::leaveResultBoard(const GamePlayScene& play, const GamePlayMenuLayer& hud) {
    if (!isOnScreen(hud.resultBoard) || ++framesOnBoard_ < kBoardReadingFrames) {
        return;
    }
    // A lost run is tried again while its stage is the newest one offered; otherwise (it was
    // opened past it) the bot goes back to the stage selection for the newest.
    const bool newest = play.stageIndex + 1 >= offeredStageCount();
    if (!play.isWon && newest) {
        tapNode(hud.overRestartButton);
        return;
    }
    tapNode(hud.overReturnButton);
}

// In the front end the bot signs in when the board offers it, starts from the cover, and on the stage
// selection chooses the newest stage and runs it. It waits a moment on every screen before it
// presses, as the panels slide in and a person reads them.
void Autoplay::useFrontEnd(engine::Scene& scene) {
    auto* start = dynamic_cast<GameStartScene*>(&scene);
    if (start == nullptr) {
        // Another screen (the shop, say): the bot has no business there and leaves it.
        if (auto* shop = dynamic_cast<GameShopScene*>(
                scene.getChildren().empty() ? nullptr : scene.getChildren().front())) {
            if (waitedOnMenu()) {
                tapNode(shop->shopMenu == nullptr || shop->shopMenu->getChildren().empty()
                            ? nullptr
                            : shop->shopMenu->getChildren().front());
            }
        }
        return;
    }
    if (!waitedOnMenu()) {
        return;
    }
    GameSignLayer* sign = start->signLayer;
    if (sign != nullptr && sign->getPositionX() == 0 && sign->getNumberOfRunningActions() == 0) {
        // Sign when the button takes it, else close the board (its menu holds close, then sign).
        if (sign->signButton != nullptr && sign->signButton->isEnabled()) {
            tapNode(sign->signButton);
        } else if (sign->signMenu != nullptr && !sign->signMenu->getChildren().empty()) {
            tapNode(sign->signMenu->getChildren().front());
        }
        return;
    }
    GameStageLayer* stages = start->stageLayer;
    if (stages != nullptr && stages->getPositionX() == 0 && stages->getNumberOfRunningActions() == 0) {
        const int newest = std::min(offeredStageCount(), kStageTaskCount);
        engine::MenuItemImage* marker = stages->taskMarkers[static_cast<std::size_t>(newest - 1)];
        if (stages->chosenTask != newest && marker != nullptr) {
            tapNode(marker);
        } else if (stages->stageMenu != nullptr && stages->stageMenu->getChildren().size() > 1) {
            // The selection's menu holds return, start and shop first, in that order.
            tapNode(stages->stageMenu->getChildren()[1]);
        }
        return;
    }
    GameCoverLayer* cover = start->coverLayer;
    if (cover != nullptr && cover->mainMenu != nullptr && cover->mainMenu->isEnabled() &&
        (stages == nullptr || stages->getNumberOfRunningActions() == 0)) {
        tapNode(cover->startButton);
    }
}

bool Autoplay::waitedOnMenu() {
    if (menuPatience_ > 0) {
        --menuPatience_;
        return false;
    }
    menuPatience_ = kMenuReadingFrames;
    return true;
}

void Autoplay::tapNode(const engine::Node* node) {
    if (!isOnScreen(node) || node->getParent() == nullptr) {
        return;
    }
    const engine::Rect box = node->getBoundingBox();
    tap(node->getParent()->convertToWorldSpace({box.midX(), box.midY()}));
}

void Autoplay::tap(engine::Vec2 designPoint) {
    engine::TouchDispatcher::shared().tap(designPoint, nextTouchId_);
    nextTouchId_ = nextTouchId_ >= 1999 ? 1000 : nextTouchId_ + 1;
}

} // namespace game
