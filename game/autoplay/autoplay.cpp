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
#include "game/hud/hud_controls.h"
#include "game/hud/tutorial_lessons.h"
#include "game/play/game_play_scene.h"
#include "game/play/play_controls.h"

#include "engine/platform/controller.h"
#include "engine/scene/director.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/texture_cache.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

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

// The result board of a won run shows this title.
constexpr const char* kWonTitlePicture = "win.png";

// The shop's offers, in the order of its buttons: pill, lottery box, shield, pet.
constexpr std::size_t kShopPillOffer = 0;
constexpr std::size_t kShopShieldOffer = 2;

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

void Autoplay::attach(engine::Controller& controller) {
    detach();
    attached_ = true;
    controller_ = &controller;
    listener_ = engine::Director::shared().addBeforeFrameListener([this](std::uint64_t) { beforeFrame(); });
}

void Autoplay::detach() {
    if (attached_) {
        engine::Director::shared().removeBeforeFrameListener(listener_);
    }
    attached_ = false;
    controller_ = nullptr;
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
    if (hud == nullptr || play.run().player == nullptr) {
        return;
    }
    // A new run may be built where the old one stood in memory: its frame count starting again tells.
    if (currentRun_ != &play || play.run().frameCount < lastRunFrame_) {
        currentRun_ = &play;
        framesOnBoard_ = 0;
        runRecorded_ = false;
        lastSight_.reset();
        runStartFrame_ = engine::Director::shared().getTotalFrames();
        runHits_ = {};
        fallen_ = false;
    }
    lastRunFrame_ = play.run().frameCount;
    if (play.run().runOver) {
        recordRunEnd(play, *hud);
        leaveResultBoard(play, *hud);
        return;
    }
    if (answerTutorial(play, *hud) || engine::Director::shared().isPaused()) {
        return;
    }
    const RunSight sight = lookAtRun(play, lastSight_ ? &*lastSight_ : nullptr);
    countHits(sight);
    lastSight_ = sight;
    if (sight.won || sight.reviving) {
        return;
    }
    strikeFramesLeft_ = sight.attacking ? std::max(0, strikeFramesLeft_ - 1) : 0;
    if (sight.attackReady && !sight.flying && !sight.attacking && strikeNow(sight)) {
        tap(kAttackButtonAt);
        strikeFramesLeft_ = kStrikeFrames;
    }
    const JumpPlanner::FirstMoves moves = planner_.search(play, sight, strikeFramesLeft_);
    if (useItems(play, *hud, sight, moves)) {
        return;
    }
    if (JumpPlanner::shouldTap(moves)) {
        tap(kJumpButtonAt);
        strikeFramesLeft_ = 0;
    }
}

// Each tutorial picture waits for the control it teaches; the flight lesson wants three taps.
bool Autoplay::answerTutorial(const GamePlayScene& play, const GamePlayMenuLayer& hud) {
    if (!play.run().tutorialActive) {
        return false;
    }
    if (hud.isTeacherVisible(kJumpLessonPicture) || hud.isTeacherVisible(kFlightLessonPicture)) {
        tap(kJumpButtonAt);
        return true;
    }
    if (hud.isTeacherVisible(kAttackLessonPicture)) {
        tap(kAttackButtonAt);
        return true;
    }
    if (hud.isTeacherVisible(kPillLessonPicture)) {
        tapNode(hud.bigButton);
        return true;
    }
    return false;
}

// The revival whenever it is offered. On a distance stage a pill as soon as the runner stands (a
// big runner goes twice as fast and nothing hurts it); elsewhere a shield, or a pill, when the plan
// sees no way on without a hit. True when an item was pressed.
bool Autoplay::useItems(const GamePlayScene& play, const GamePlayMenuLayer& hud, const RunSight& sight,
                        const JumpPlanner::FirstMoves& moves) {
    if (isOnScreen(hud.reliveButton)) {
        tapNode(hud.reliveButton);
        return true;
    }
    const bool standing = sight.jumpCount == 0 && sight.verticalSpeed == 0;
    const bool pillTakes = standing && !sight.big && !sight.flying && sight.runner.y > kLowestPillHeight &&
                           SavedState::getInt(ResourceCatalogue[kCatalogueBolus], 0) > 0 &&
                           isOnScreen(hud.bigButton);
    if (pillTakes && stageTaskFor(play.run().stageIndex).type == GoalType::Distance) {
        tapNode(hud.bigButton);
        return true;
    }
    if (!moves.hitAhead() || sight.big) {
        return false;
    }
    if (!sight.shielded && SavedState::getInt(ResourceCatalogue[kCatalogueDefense], 0) > 0 &&
        isOnScreen(hud.shieldButton)) {
        tapNode(hud.shieldButton);
        return true;
    }
    if (pillTakes) {
        tapNode(hud.bigButton);
        return true;
    }
    return false;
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

// A hit shakes the screen: the shake starting again tells of a new one. What was nearest the
// runner then is taken for its cause; a fall is the runner leaving the bottom of the screen.
void Autoplay::countHits(const RunSight& sight) {
    constexpr float kFireNear = 70;
    constexpr float kEnemyNear = 170;
    constexpr float kEnemyAbove = 130;
    constexpr float kFallenBelow = -100;
    const auto count = [this](HitCause cause) { ++runHits_[static_cast<std::size_t>(cause)]; };
    if (sight.runner.y < kFallenBelow) {
        if (!fallen_) {
            count(HitCause::Fall);
        }
        fallen_ = true;
        return;
    }
    fallen_ = fallen_ && sight.runner.y < 0;
    if (!lastSight_ || sight.shake <= lastSight_->shake) {
        return;
    }
    for (const RunSight::Fire& fire : sight.fires) {
        if (fire.warning == nullptr && std::fabs(fire.at.x - sight.runner.x) < kFireNear &&
            std::fabs(fire.at.y - sight.runner.y) < kFireNear) {
            return count(HitCause::Fire);
        }
    }
    for (const RunSight::Enemy& enemy : sight.enemies) {
        if (std::fabs(enemy.at.x - sight.runner.x) < kEnemyNear &&
            std::fabs(enemy.at.y - sight.runner.y) < kEnemyAbove) {
            return count(HitCause::Enemy);
        }
    }
    count(HitCause::Tile);
}

// The verdict is the board's title: the won picture, or the lost board's own.
void Autoplay::recordRunEnd(const GamePlayScene& play, const GamePlayMenuLayer& hud) {
    if (runRecorded_ || !isOnScreen(hud.resultBoard)) {
        return;
    }
    runRecorded_ = true;
    const engine::Texture2D* won = engine::TextureCache::shared().getTextureForKey(kWonTitlePicture);
    const bool wonBoard =
        hud.resultTitle != nullptr && won != nullptr && hud.resultTitle->getTexture() == won;
    runs_.push_back({play.run().stageIndex, wonBoard, play.run().player->lives, play.run().player->runMoney,
                     runStartFrame_, runHits_});
}

// After a win the bot goes back to the stage selection to start the newly offered stage, as the
// campaign asks; after a loss it tries the stage again.
void Autoplay::leaveResultBoard(const GamePlayScene& play, const GamePlayMenuLayer& hud) {
    if (!isOnScreen(hud.resultBoard) || ++framesOnBoard_ < kBoardReadingFrames) {
        return;
    }
    // A lost run is tried again while its stage is the newest one offered; otherwise (it was
    // opened past it) the bot goes back to the stage selection for the newest.
    const bool newest = play.run().stageIndex + 1 >= offeredStageCount();
    if (!(runs_.empty() ? play.run().isWon : runs_.back().won) && newest) {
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
        // The shop: a pill and a shield when the bot has none (they cost nothing), then back.
        if (auto* shop = dynamic_cast<GameShopScene*>(
                scene.getChildren().empty() ? nullptr : scene.getChildren().front())) {
            if (waitedOnMenu() && !shop->isBusy()) {
                if (!hasItems(kCatalogueBolus)) {
                    tapNode(shop->offerButtons[kShopPillOffer]);
                } else if (!hasItems(kCatalogueDefense)) {
                    tapNode(shop->offerButtons[kShopShieldOffer]);
                } else {
                    tapNode(shop->shopMenu == nullptr || shop->shopMenu->getChildren().empty()
                                ? nullptr
                                : shop->shopMenu->getChildren().front());
                }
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
        } else if ((!hasItems(kCatalogueBolus) || !hasItems(kCatalogueDefense)) &&
                   stages->stageMenu != nullptr && stages->stageMenu->getChildren().size() > 2) {
            // Items first: the shop is the third button of the selection's menu.
            tapNode(stages->stageMenu->getChildren()[2]);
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

bool Autoplay::hasItems(int catalogueKey) {
    return SavedState::getInt(ResourceCatalogue[catalogueKey], 0) > 0;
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

// A finger down and up again within the frame, as a quick tap.
void Autoplay::tap(engine::Vec2 designPoint) {
    if (controller_ == nullptr) {
        return;
    }
    controller_->touchBegan(nextTouchId_, designPoint, engine::TouchSpace::DesignPoints);
    controller_->touchEnded(nextTouchId_, designPoint, engine::TouchSpace::DesignPoints);
    nextTouchId_ = nextTouchId_ >= kLastTouchId ? kFirstTouchId : nextTouchId_ + 1;
}

} // namespace game
