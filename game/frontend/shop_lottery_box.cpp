// The shop's lottery box: the opening animation, the draw and the prize board.

#include "game/frontend/game_shop_scene.h"

#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"
#include "game/data/resource_catalogue.h"
#include "game/data/saved_keys.h"
#include "game/frontend/lottery_box.h"

#include "engine/action/actions.h"
#include "engine/io/saved_store.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/animation.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace game {
namespace {

constexpr const char* kOpenBoxSound = "openBox.ogg";
// The box opens over 2 s: its two pictures (closed, open) are each shown this long, while the
// light behind it grows from nothing to five times its size and turns once. The draw is made when
// the turn ends.
constexpr float kOpeningSeconds = 2.0f;
constexpr float kLightFullScale = 5.0f;
constexpr float kLightTurnDegrees = 360;
constexpr engine::Rect kBoxPictureRect{0, 0, 274, 231};
constexpr engine::Vec2 kBoxCentre{400, 240};
constexpr engine::Vec2 kLightCentre{365, 245};

// The prize board drops in from above the screen and goes back up.
constexpr float kBoardHiddenY = 500;
constexpr float kBoardSlideSeconds = 0.3f;
constexpr engine::Vec2 kPrizeCentre{400, 215};

} // namespace

void GameShopScene::addBoxPanel() {
    boxPanel = engine::Node::create();
    boxPanel->setAnchorPoint({0, 0});
    boxPanel->setPosition(0, 0);
    addChild(boxPanel);
    boxPanel->setVisible(false);
}

void GameShopScene::addPrizeBoard() {
    prizeBoard = engine::Node::create();
    prizeBoard->setAnchorPoint({0, 0});
    prizeBoard->setPosition(0, 0);
    prizeBoardImage = spriteOrEmpty("boxBoard.png");
    prizeBoardImage->setPosition(400, 240);
    prizeBoard->addChild(prizeBoardImage);
    boxSureButton = engine::MenuItemImage::create("boxSure.png", "boxSureLock.png",
                                                  [this](engine::Ref* sender) { boxSure(sender); });
    boxSureButton->setPosition(400, 145);
    prizeMenu = engine::Menu::create({boxSureButton});
    prizeMenu->setAnchorPoint({0, 0});
    prizeMenu->setPosition(0, 0);
    prizeBoard->addChild(prizeMenu);
    addChild(prizeBoard);
    prizeBoard->setVisible(false);
}

void GameShopScene::showBox() {
    playSoundEffect(kOpenBoxSound);
    boxPanel->removeAllChildren();
    boxPanel->setVisible(true);
    boxSprite = spriteOrEmpty("box.png");
    boxSprite->setPosition(kBoxCentre);
    boxLight = spriteOrEmpty("boxLight.png");
    boxLight->setPosition(kLightCentre);
    boxPanel->addChild(boxSprite);
    boxPanel->addChild(boxLight);

    engine::Animation* opening = engine::Animation::create();
    opening->addSpriteFrameWithFile("box.png", kBoxPictureRect);
    opening->addSpriteFrameWithFile("boxOpen.png", kBoxPictureRect);
    opening->setDelayPerUnit(kOpeningSeconds);
    if (opening->frameCount() > 0) {
        boxSprite->runAction(engine::Animate::create(opening));
    }

    boxLight->setScale(0);
    boxLight->runAction(engine::ScaleTo::create(kOpeningSeconds, kLightFullScale));
    boxLight->runAction(engine::Sequence::create(engine::RotateBy::create(kOpeningSeconds, kLightTurnDegrees),
                                                 engine::CallFunc::create([this] { boxEnd(); })));
}

// The draw comes first, as it always has, so a seeded game draws the same prizes; the first box
// ever opened is then given the draw that pays its price back.
void GameShopScene::boxEnd() {
    boxPanel->setVisible(false);
    int draw = std::rand() % lottery_box::kDrawRange;
    // The charge, the first-box flag and the prize are one purchase: stored together or not at all.
    engine::SavedStore::Batch together(engine::SavedStore::shared());
    if (savedState.getBool(saved_keys::kIsFirstBox, true)) {
        savedState.setBool(saved_keys::kIsFirstBox, false);
        draw = lottery_box::kFirstBoxDraw;
    }
    showBoxMenu(lottery_box::prizeForDraw(draw));
}

void GameShopScene::showBoxMenu(int prize) {
    settleBox(prize);
    prizeBoard->stopAllActions();
    prizeBoard->setVisible(true);
    prizeBoard->setPosition(0, kBoardHiddenY);
    prizeBoard->runAction(engine::MoveTo::create(kBoardSlideSeconds, {0, 0}));
    if (prizeSprite != nullptr) {
        prizeBoard->removeChild(prizeSprite);
    }
    prizeSprite = spriteOrEmpty(lottery_box::prize(prize).picture);
    prizeSprite->setPosition(kPrizeCentre);
    prizeBoard->addChild(prizeSprite);
    lastPrize = prize;
}

// The price waits until the prize is known; both are written in one transaction. Gold never goes
// below 0, whatever changed it meanwhile.
void GameShopScene::settleBox(int prize) {
    engine::SavedStore::Batch together(engine::SavedStore::shared());
    const lottery_box::Prize& won = lottery_box::prize(prize);
    const int gold = savedState.getInt(saved_keys::kMoneyCount, saved_defaults::kMoneyCount);
    const int charge = std::exchange(pendingBoxCharge, 0);
    const int charged = std::max(0, gold - charge);
    if (won.itemEntry >= 0) {
        if (charge > 0) {
            savedState.setInt(saved_keys::kMoneyCount, charged);
        }
        savedState.addToInt(ResourceCatalogue[won.itemEntry], 1, 0);
    } else {
        // A hoard near the limit keeps the largest amount an int holds rather than wrapping round.
        savedState.setInt(saved_keys::kMoneyCount, charged);
        savedState.addToInt(saved_keys::kMoneyCount, won.gold, saved_defaults::kMoneyCount);
    }
}

void GameShopScene::boxSure(engine::Ref* /*sender*/) {
    prizeBoard->stopAllActions();
    prizeBoard->runAction(engine::Sequence::create(
        engine::MoveTo::create(kBoardSlideSeconds, {0, kBoardHiddenY}), engine::Hide::create()));
    checkShop();
}

} // namespace game
