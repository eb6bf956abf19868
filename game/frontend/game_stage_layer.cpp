// The stage selection: the markers from "choose.tmx", the task board, start, return and shop.

#include "game/frontend/game_stage_layer.h"

#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"
#include "game/data/stage_tasks.h"
#include "game/frontend/game_cover_layer.h"
#include "game/frontend/game_shop_scene.h"
#include "game/frontend/game_start_scene.h"
#include "game/frontend/stage_layout.h"
#include "game/play/game_play_scene.h"

#include "engine/action/ease.h"
#include "engine/action/move_by.h"
#include "engine/action/repeat.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/tilemap/tmx_tiled_map.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace game {
namespace {

using namespace stage_layout;

// The slide in or out; a new slide replaces one still under way (the cover's start pressed while the
// selection is still leaving).
engine::Action* getSlideAction(float x) {
    return engine::EaseIn::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(x, 0)), kSlideEaseRate);
}

engine::Action* getPulseAction() {
    return engine::RepeatForever::create(engine::Sequence::create({
        engine::ScaleTo::create(kBoardPulseSeconds, kBoardPulseScale),
        engine::ScaleTo::create(kBoardPulseSeconds, 1.0f),
    }));
}

std::string taskPictureName(int stage) {
    char name[32];
    std::snprintf(name, sizeof name, kTaskPictureFormat, stage);
    return name;
}

engine::MenuItemImage* button(const std::string& name, const std::string& pressed, engine::Vec2 at,
                              engine::MenuCallback callback) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(name, pressed, std::move(callback));
    item->setPosition(at);
    return item;
}

} // namespace

GameStageLayer* GameStageLayer::create() {
    return engine::createAutoreleased<GameStageLayer>();
}

GameStageLayer::~GameStageLayer() = default;

bool GameStageLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // Without its map the selection still opens, with its buttons and no marker (the map's loader
    // has said what is wrong with the file).
    stageMap = engine::TMXTiledMap::create(kStageMapFile);
    if (stageMap != nullptr) {
        addChild(stageMap);
    }
    stageMenu = engine::Menu::create();
    stageMenu->setAnchorPoint({0, 0});
    stageMenu->setPosition(0, 0);
    addChild(stageMenu);
    setPositionX(kHiddenX);
    taskBoard = spriteOrEmpty("taskBoard.png");
    taskBoard->setAnchorPoint({0, 0});
    taskBoard->runAction(getPulseAction());
    addChild(taskBoard);
    return true;
}

const std::vector<engine::TmxObject>* GameStageLayer::taskObjects() const {
    if (stageMap == nullptr) {
        return nullptr;
    }
    const engine::TmxObjectGroup* group = stageMap->getObjectGroup(kTaskGroup);
    return group != nullptr ? &group->objects : nullptr;
}

void GameStageLayer::createButtons() {
    stageMenu->addChild(button("chooseReturn.png", "chooseReturnLock.png", kReturnAt,
                               [this](engine::Ref* sender) { chooseReturn(sender); }));
    stageMenu->addChild(button("chooseMenu.png", "chooseLock.png", kStartAt,
                               [this](engine::Ref* sender) { choose(sender); }));
    stageMenu->addChild(button("chooseShop.png", "chooseShopLock.png", kShopAt,
                               [this](engine::Ref* sender) { shop(sender); }));
}

// The markers are rebuilt from the saved "taskIndex" at every showing, and the newest offered
// stage is the chosen one. A map with fewer stops than "taskIndex" offers them all and chooses none:
// the board then stands over the last marker without a picture, and start waits for a tap on a
// marker.
void GameStageLayer::showChoose() {
    slideReplacing(this, getSlideAction(0));
    stageMenu->removeAllChildren();
    taskMarkers.fill(nullptr);
    const std::vector<engine::TmxObject>* objects = taskObjects();
    const int objectCount = objects != nullptr ? static_cast<int>(objects->size()) : 0;
    const int taskIndex = offeredStageCount();
    createButtons();
    taskBoard->removeAllChildren();
    taskContent = nullptr;
    taskPicture_.clear();
    chosenTask = 0;
    newestTask_ = 0;

    const int count = std::max(0, std::min({objectCount, taskIndex, kStageTaskCount}));
    for (int i = 0; i < count; ++i) {
        const engine::TmxObject& object = (*objects)[static_cast<std::size_t>(i)];
        const int stage = i + 1;
        const bool newest = stage == taskIndex;
        engine::MenuItemImage* marker =
            engine::MenuItemImage::create(newest ? kNewestMarkerPicture : kMarkerPicture, {},
                                          [this](engine::Ref* sender) { chooseStage(sender); });
        taskMarkers[static_cast<std::size_t>(i)] = marker;
        marker->setTag(stage);
        marker->setAnchorPoint(kMarkerAnchor);
        marker->setPosition(static_cast<float>(static_cast<int>(object.x)),
                            static_cast<float>(static_cast<int>(object.y)));
        if (newest) {
            chosenTask = stage;
            newestTask_ = stage;
        }
        moveBoardTo(*marker, newest ? stage : 0);
        stageMenu->addChild(marker);
    }
    markerCount_ = count;
    setKeypadEnabled(true);
    open_ = true;
}

void GameStageLayer::chooseStage(engine::Ref* sender) {
    auto* marker = dynamic_cast<engine::MenuItemImage*>(sender);
    if (marker == nullptr) {
        return;
    }
    playSoundEffect(kMenuClickSound);
    chosenTask = marker->getTag();
    taskBoard->removeAllChildren();
    moveBoardTo(*marker, chosenTask);
}

void GameStageLayer::moveBoardTo(const engine::MenuItemImage& marker, int stage) {
    taskBoard->setPosition(marker.getPosition() + engine::Vec2(0, kBoardRise));
    if (stage > 0) {
        showTaskPicture(stage);
    }
}

void GameStageLayer::showTaskPicture(int stage) {
    taskBoard->removeAllChildren();
    taskPicture_ = taskPictureName(stage);
    taskContent = spriteOrEmpty(taskPicture_);
    taskContent->setPosition(kTaskPictureAt);
    taskBoard->addChild(taskContent);
}

// The run is given a stage index from 0 to 23 only: with no stage chosen the button just clicks.
void GameStageLayer::choose(engine::Ref* /*sender*/) {
    playSoundEffect(kMenuClickSound);
    engine::logDebug("Enter GameStageLayer::choose start");
    if (chosenTask < 1 || chosenTask > kStageTaskCount) {
        return;
    }
    engine::Director& director = engine::Director::shared();
    if (director.isInTransition()) {
        return;
    }
    if (engine::Scene* run = GamePlayScene::GameScene(chosenTask - 1)) {
        director.replaceSceneWithFade(run, kStartFadeSeconds);
    }
}

void GameStageLayer::chooseReturn(engine::Ref* /*sender*/) {
    playSoundEffect(kMenuClickSound);
    slideReplacing(this, getSlideAction(kHiddenX));
    open_ = false;
    if (auto* scene = dynamic_cast<GameStartScene*>(getParent());
        scene != nullptr && scene->coverLayer != nullptr) {
        scene->coverLayer->mainMenu->setEnabled(true);
        scene->coverLayer->setKeypadEnabled(true);
    }
}

// The shop goes over the front end, which waits underneath unchanged until the shop pops itself.
void GameStageLayer::shop(engine::Ref* /*sender*/) {
    if (engine::Scene* shopScene = GameShopScene::getShopScene()) {
        engine::Director::shared().pushScene(shopScene);
    }
}

} // namespace game
