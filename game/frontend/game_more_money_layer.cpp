#include "game/frontend/game_more_money_layer.h"

#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"
#include "game/data/saved_keys.h"
#include "game/data/static_data.h"
#include "game/frontend/game_shop_scene.h"
#include "game/hud/game_play_menu_layer.h"

#include "engine/action/actions.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <string>

namespace game {
namespace {

constexpr const char* kClickSound = "menu.ogg";
// "Gold_Number_1" … "Gold_Number_6": the gold each pack grants.
constexpr const char* kPackGoldKeyPrefix = "Gold_Number_";

// The store waits off screen to the right and slides in over its host.
constexpr float kHiddenX = 800;
constexpr float kSlideSeconds = 0.2f;

// Three columns of two packs: pack 1 top left, pack 2 under it, and so on to the right.
constexpr float kFirstPackX = 250, kPackStepX = 155;
constexpr float kTopPackY = 270, kBottomPackY = 135;

engine::Vec2 packCentre(int k) {
    return {kFirstPackX + kPackStepX * static_cast<float>(k / 2), k % 2 == 0 ? kTopPackY : kBottomPackY};
}

} // namespace

GameMoreMoneyLayer* GameMoreMoneyLayer::create() {
    return engine::createAutoreleased<GameMoreMoneyLayer>();
}

GameMoreMoneyLayer::~GameMoreMoneyLayer() = default;

bool GameMoreMoneyLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setPositionX(kHiddenX);
    engine::Sprite* background = spriteOrEmpty("moreJewelBackground.png");
    background->setPosition(400, 250);
    addChild(background);
    auto* closeButton = engine::MenuItemImage::create("moreClose.png", "moreCloseLock.png",
                                                      [this](engine::Ref* sender) { moreReturn(sender); });
    closeButton->setPosition(645, 407);
    engine::Menu* menu = engine::Menu::create({closeButton});
    for (std::size_t k = 0; k < packButtons.size(); ++k) {
        packButtons[k] = engine::MenuItemImage::create("moreBuy.png", "moreBuyLock.png",
                                                       [this](engine::Ref* sender) { moreBuy(sender); });
        packButtons[k]->setPosition(packCentre(static_cast<int>(k)));
        menu->addChild(packButtons[k]);
    }
    menu->setAnchorPoint({0, 0});
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
}

void GameMoreMoneyLayer::showMoreJewel() {
    stopAllActions();
    runAction(engine::MoveTo::create(kSlideSeconds, {0, 0}));
}

// Every tap grants the pack again; the store stays open.
void GameMoreMoneyLayer::moreBuy(engine::Ref* sender) {
    playSoundEffect(kClickSound);
    for (std::size_t k = 0; k < packButtons.size(); ++k) {
        if (sender != packButtons[k]) {
            continue;
        }
        const std::string key = kPackGoldKeyPrefix + std::to_string(k + 1);
        SavedState::addToInt(saved_keys::kMoneyCount, StaticData::sharedStaticData()->intFromKey(key),
                             saved_defaults::kMoneyCount);
        if (GameShopScene* shop = shopHost()) {
            shop->checkShop();
        }
        return;
    }
}

void GameMoreMoneyLayer::moreReturn(engine::Ref* /*sender*/) {
    playSoundEffect(kClickSound);
    stopAllActions();
    runAction(engine::MoveTo::create(kSlideSeconds, {kHiddenX, 0}));
    if (GameShopScene* shop = shopHost()) {
        shop->shopMenu->setEnabled(true);
    }
}

// The HUD (tag 4) hosts a store too; only another host is the shop.
GameShopScene* GameMoreMoneyLayer::shopHost() const {
    engine::Node* host = getParent();
    if (host == nullptr || host->getTag() == kHudLayerTag) {
        return nullptr;
    }
    return dynamic_cast<GameShopScene*>(host);
}

} // namespace game
