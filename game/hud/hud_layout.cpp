// What the HUD builds: its buttons with their counters, the revival button with its countdown bar,
// the tutorial pictures and the containers of the two boards.

#include "game/hud/game_play_menu_layer.h"
#include "game/hud/hud_board_layout.h"
#include "game/hud/hud_buttons.h"
#include "game/hud/hud_controls.h"

#include "game/core/scene_routes.h"
#include "game/data/resource_catalogue.h"

#include "engine/action/delay_time.h"
#include "engine/action/repeat.h"
#include "engine/action/rotate.h"
#include "engine/action/sequence.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"
#include "engine/ui/progress_timer.h"

#include <string>

namespace game {
namespace {

// The item counts are drawn from the small digit strip.
constexpr const char* kItemDigits = "toolNum.png";
constexpr int kItemDigitWidth = 9;
constexpr int kItemDigitHeight = 14;

constexpr int kGoldStoreZOrder = 505;

// The shop button wobbles to draw the eye: after a rest, a burst of short turns either way. A
// larger angle or more turns make it shake harder; a longer rest makes it calmer.
constexpr float kWobbleRestSeconds = 1;
constexpr float kWobbleTurnSeconds = 0.05f;
constexpr float kWobbleDegrees = 5;
constexpr unsigned kWobbleTurns = 5;

// The revival window's bar is full when it opens and empties toward its left end.
constexpr float kFullTimer = 100;

engine::Action* getWobbleAction() {
    engine::Sequence* turns = engine::Sequence::create({
        engine::RotateTo::create(kWobbleTurnSeconds, -kWobbleDegrees),
        engine::RotateTo::create(kWobbleTurnSeconds, kWobbleDegrees),
    });
    return engine::RepeatForever::create(engine::Sequence::create({
        engine::DelayTime::create(kWobbleRestSeconds),
        engine::Repeat::create(turns, kWobbleTurns),
        engine::RotateTo::create(0, 0),
    }));
}

} // namespace

// The HUD hosts a gold-pack store above everything and never opens it; the store knows its host by
// the HUD's tag.
void GamePlayMenuLayer::createGoldStore() {
    const auto& buildGoldStore = sceneRoutes().goldStore;
    goldStore = buildGoldStore ? buildGoldStore() : nullptr;
    if (goldStore != nullptr) {
        addChild(goldStore, kGoldStoreZOrder);
    }
}

void GamePlayMenuLayer::createResultTitle() {
    resultTitle = engine::Sprite::create("lose.png");
    resultTitle->setAnchorPoint({0.5f, 0.5f});
    resultTitle->setPosition(kResultTitleAt);
}

void GamePlayMenuLayer::createHudButtons() {
    bigButton = hudButton("bigMenu", [this](engine::Ref* sender) { usePill(sender); });
    bigButton->setPosition(kBigButtonAt);
    shopButton = hudButton("shopMenu", [this](engine::Ref* sender) { shop(sender); });
    shopButton->setPosition(kShopButtonAt);
    shopButton->runAction(getWobbleAction());
    pauseButton = hudButton("pause", [this](engine::Ref* sender) { togglePause(sender); });
    pauseButton->setAnchorPoint(kPauseButtonAnchor);
    pauseButton->setPosition(kPauseButtonAt);
    shieldButton = hudButton("protectMenu", [this](engine::Ref* sender) { useShield(sender); });
    shieldButton->setPosition(kShieldButtonAt);
}

void GamePlayMenuLayer::createItemLabels() {
    const char* bolusKey = ResourceCatalogue[kCatalogueBolus];
    const char* defenseKey = ResourceCatalogue[kCatalogueDefense];
    bolusLabel = engine::LabelAtlas::create(std::to_string(savedState.getInt(bolusKey, 0)), kItemDigits,
                                            kItemDigitWidth, kItemDigitHeight, '0');
    bolusLabel->setAnchorPoint({0.5f, 0.5f});
    bolusLabel->setPosition(kItemCountAt);
    bigButton->addChild(bolusLabel);

    hudMenu = engine::Menu::create({bigButton, pauseButton, shopButton});
    hudMenu->setPosition(0, 0);

    defenseLabel = engine::LabelAtlas::create(std::to_string(savedState.getInt(defenseKey, 0)), kItemDigits,
                                              kItemDigitWidth, kItemDigitHeight, '0');
    defenseLabel->setAnchorPoint({0.5f, 0.5f});
    defenseLabel->setPosition(kItemCountAt);
    shieldButton->addChild(defenseLabel);
    hudMenu->addChild(shieldButton);
}

// A run that starts without a power pill never offers a revival, even if pills are bought later.
void GamePlayMenuLayer::createReliveButton() {
    if (savedState.getInt(ResourceCatalogue[kCatalogueBolus], 0) <= 0) {
        reliveButton = nullptr;
        reliveTimer = nullptr;
        return;
    }
    reliveButton = hudButton("isProtect", [this](engine::Ref* sender) { takePillRevival(sender); });
    reliveButton->setPosition(kReliveButtonAt);
    hudMenu->addChild(reliveButton);
    reliveTimer = engine::ProgressTimer::create(engine::Sprite::create("protectTimer.png"));
    reliveTimer->setPercentage(kFullTimer);
    reliveTimer->setAnchorPoint({0, 0});
    reliveTimer->setPosition(0, 0);
    reliveTimer->setType(engine::ProgressTimerType::Bar);
    reliveTimer->setMidpoint({0, 0});
    reliveTimer->setBarChangeRate({1, 0});
    reliveButton->addChild(reliveTimer);
    reliveButton->setVisible(false);
}

void GamePlayMenuLayer::createTeacherItems() {
    hudMenu->setTag(kHudMenuTag);
    addChild(hudMenu, kHudMenuZOrder);
}

engine::MenuItemImage* GamePlayMenuLayer::teacherPicture(int number) {
    if (number < 1 || number > kTeacherPictureCount) {
        return nullptr;
    }
    engine::MenuItemImage*& item = teacherItems[static_cast<std::size_t>(number - 1)];
    if (item == nullptr) {
        const char* picture = ResourceCatalogue[kCatalogueTeacher.first + number - 1];
        item = engine::MenuItemImage::create(picture, picture,
                                             [this](engine::Ref* sender) { clickTutorialPicture(sender); });
        item->setPosition(kTeacherAt);
        item->setVisible(false);
        hudMenu->addChild(item);
    }
    return item;
}

void GamePlayMenuLayer::createBoards() {
    resultBoard = engine::Node::create();
    buildResultBoardPieces();
    pauseBoard = engine::Node::create();
    buildPauseBoardPieces();
    addChild(resultBoard, kResultBoardZOrder, kResultBoardTag);
    addChild(pauseBoard, kPauseBoardZOrder, kPauseBoardTag);
    resultBoard->addChild(resultTitle, kResultTitleZOrder);
    resultBoard->setVisible(false);
    resultBoard->setAnchorPoint({0, 0});
    resultBoard->setPosition(kResultBoardStart);
    pauseBoard->setVisible(false);
}

} // namespace game
