// The shop's screen: its layout, the refresh from the saved state, and the return, gold-store and
// offer buttons. The lottery box is in shop_lottery_box.cpp.

#include "game/frontend/game_shop_scene.h"

#include "game/core/design_area.h"

#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"
#include "game/data/resource_catalogue.h"
#include "game/data/saved_keys.h"
#include "game/data/static_data.h"
#include "game/frontend/game_more_money_layer.h"
#include "game/frontend/highlight_sheet.h"
#include "game/frontend/lottery_box.h"

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/animation.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <cstdio>
#include <string>

namespace game {
namespace {

constexpr const char* kClickSound = "menu.ogg";

// How much the power-pill and shield offers grant (tunables).
constexpr const char* kPillOfferKey = "DaLiWan_Number";
constexpr const char* kShieldOfferKey = "JinZhongZhao_Number";
constexpr const char* kBoxPriceKey = "Price_Box";

// The digit strips: the item counts, and the gold and the box price.
constexpr const char* kCountDigits = "shopNum1.png";
constexpr int kCountDigitWidth = 9, kCountDigitHeight = 14;
constexpr const char* kGoldDigits = "shopNum2.png";
constexpr int kGoldDigitWidth = 8, kGoldDigitHeight = 15;

// The glow over the gold-store button: frames 1 to 13 of its sheet without 4 and 5, a tenth of a
// second each, for ever.
constexpr const char* kHighlightFrame = "highlight (%d).png";
constexpr int kHighlightFirst = 1, kHighlightLast = 13;
// With these two left out the glow has 11 frames, so a full set takes 1.1 seconds a round.
constexpr int kHighlightSkippedFirst = 4, kHighlightSkippedLast = 5;
constexpr float kHighlightFrameSeconds = 0.1f;
constexpr int kHighlightZOrder = 20;
// Both the button and its glow are placed from this point, so moving it keeps them together.
constexpr engine::Vec2 kGoldStoreButton{670, 402};

// The offer rows, top to bottom: power pill, lottery box, shield, pet.
constexpr int kOfferRows = 4;
// Rows count from 1 while offerButtons counts from 0: the pet, row 4, is entry 3. Row 0 stays free
// to mean that no offer was tapped.
constexpr int kPillRow = 1, kBoxRow = 2, kShieldRow = 3, kPetRow = 4;
// Each row is one step lower than the last, so the offers stand at y 318, 230, 142 and 54.
constexpr float kOfferX = 675, kFirstOfferY = 318, kOfferStepY = 88;
// Item counts stand left of their rows; the lottery row's count (entry 1) is never shown.
constexpr float kCountX = 140, kFirstCountY = 304, kCountStepY = 87;
constexpr int kHiddenCount = 1;

// The gold store covers everything in the shop.
constexpr int kGoldStoreZOrder = 99;

} // namespace

GameShopScene* GameShopScene::create() {
    return engine::createAutoreleased<GameShopScene>();
}

// The shop is attached only once both objects exist; if either is missing the caller gets null and
// must not push it.
engine::Scene* GameShopScene::getShopScene() {
    engine::Scene* scene = engine::Scene::create();
    GameShopScene* shop = create();
    if (scene == nullptr || shop == nullptr) {
        return nullptr;
    }
    scene->addChild(shop);
    return scene;
}

GameShopScene::~GameShopScene() = default;

// The order matters. checkShop writes to the count and gold labels, the pet's button and its mark,
// so addLabels and addMenu must come before it. It does not touch the box panel or the prize
// board, which can follow, but both must exist before the first tap, because isBusy reads them
// without a null check.
bool GameShopScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    scheduleUpdate();
    addBackgroundAndPrice();
    addHighlight();
    addLabels();
    goldStore = GameMoreMoneyLayer::create();
    addChild(goldStore, kGoldStoreZOrder);
    addMenu();
    checkShop();
    addBoxPanel();
    addPrizeBoard();
    prizeSprite = nullptr;
    // The hidden label stays in countLabels, so showShop can go on filling every entry without a
    // special case.
    countLabels[kHiddenCount]->setVisible(false);
    // The shop has no back-key action: the back key does nothing here.
    setKeypadEnabled(true);
    return true;
}

void GameShopScene::addBackgroundAndPrice() {
    engine::Sprite* background = spriteOrEmpty("shopBackground.jpg");
    background->setPosition(400, 240);
    addChild(background);
    // The price is read once, while the shop is built, and is for display; takeOffer compares and
    // charges lottery_box::kPrice.
    const int price = StaticData::sharedStaticData()->intFromKey(kBoxPriceKey);
    engine::LabelAtlas* priceLabel =
        engine::LabelAtlas::create(std::to_string(price), kGoldDigits, kGoldDigitWidth, kGoldDigitHeight);
    priceLabel->setAnchorPoint({0, 0});
    priceLabel->setPosition(670, 265);
    addChild(priceLabel);
}

// The cover loads the glow's sheet at launch; a shop reached without the cover (a run started
// straight from the command line) loads it itself.
void GameShopScene::addHighlight() {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
    if (!frames.isSheetLoaded(kHighlightSheet)) {
        frames.addSpriteFramesWithFile(kHighlightSheet);
    }
    engine::Animation* glow = engine::Animation::create();
    glow->setDelayPerUnit(kHighlightFrameSeconds);
    for (int n = kHighlightFirst; n <= kHighlightLast; ++n) {
        if (n >= kHighlightSkippedFirst && n <= kHighlightSkippedLast) {
            continue;
        }
        // The longest name, "highlight (13).png", needs 19 bytes with its terminator, so 32 leaves
        // room.
        char name[32];
        std::snprintf(name, sizeof name, kHighlightFrame, n);
        // A frame the cache lacks is passed over, which shortens the glow instead of stopping the
        // set-up.
        if (engine::SpriteFrame* frame = frames.getSpriteFrameByName(name)) {
            glow->addSpriteFrame(frame);
        }
    }
    highlightSprite = engine::Sprite::create();
    highlightSprite->setPosition(kGoldStoreButton);
    // With no frames found there is nothing to animate, and the sprite stays empty over the
    // button.
    if (glow->frameCount() > 0) {
        highlightSprite->runAction(engine::RepeatForever::create(engine::Animate::create(glow)));
    }
    addChild(highlightSprite, kHighlightZOrder);
}

void GameShopScene::addLabels() {
    for (std::size_t i = 0; i < countLabels.size(); ++i) {
        countLabels[i] = engine::LabelAtlas::create("0", kCountDigits, kCountDigitWidth, kCountDigitHeight);
        countLabels[i]->setAnchorPoint({0.5f, 0.5f});
        // The labels go down the screen at y 304, 217 and 130, in the order showShop fills them.
        countLabels[i]->setPosition(kCountX, kFirstCountY - kCountStepY * static_cast<float>(i));
        addChild(countLabels[i]);
    }
    moneyLabel = engine::LabelAtlas::create("0", kGoldDigits, kGoldDigitWidth, kGoldDigitHeight);
    moneyLabel->setAnchorPoint({0.5f, 0.5f});
    moneyLabel->setPosition(511, 393);
    addChild(moneyLabel);
}

void GameShopScene::addMenu() {
    auto* returnButton = engine::MenuItemImage::create("shopReturn.png", "shopReturnLock.png",
                                                       [this](engine::Ref* sender) { shopReturn(sender); });
    // Anchored by its top-left corner, the button sits flush in the top-left corner of the design
    // area whatever its picture's size.
    returnButton->setAnchorPoint({0, 1});
    returnButton->setPosition(0, kDesignSize.height);
    auto* goldStoreButton = engine::MenuItemImage::create("moreJewel.png", "moerJewelLock.png",
                                                          [this](engine::Ref* sender) { moreMoney(sender); });
    goldStoreButton->setPosition(kGoldStoreButton);
    shopMenu = engine::Menu::create({returnButton, goldStoreButton});
    for (int k = 0; k < kOfferRows; ++k) {
        auto* offer = engine::MenuItemImage::create("shopBuy.png", "shopBuyLock.png", "shopBuyDisable.png",
                                                    [this](engine::Ref* sender) { chooseIndex(sender); });
        offer->setPosition(kOfferX, kFirstOfferY - kOfferStepY * static_cast<float>(k));
        // Entry k must be the button of row k + 1, since offerRow turns a tap into a row by its
        // place in this array.
        offerButtons[static_cast<std::size_t>(k)] = offer;
        shopMenu->addChild(offer);
    }
    petOwnedMark = spriteOrEmpty("shopBuyDisable2.png");
    petOwnedMark->setAnchorPoint({0, 0});
    petOwnedMark->setPosition(0, 0);
    // As a child of the pet's button the mark is placed from that button's corner and moves with
    // it.
    offerButtons[kPetRow - 1]->addChild(petOwnedMark);
    shopMenu->setAnchorPoint({0, 0});
    shopMenu->setPosition(0, 0);
    addChild(shopMenu);
}

// Refreshing on each update lets the labels follow saved values changed outside this layer,
// without those places having to call the shop.
void GameShopScene::update(float /*dt*/) {
    checkShop();
}

void GameShopScene::checkShop() {
    if (savedState.getBool(saved_keys::kIsPetHava, false)) {
        offerButtons[kPetRow - 1]->setEnabled(false);
        petOwnedMark->setVisible(true);
    } else {
        petOwnedMark->setVisible(false);
    }
    showShop();
}

void GameShopScene::showShop() {
    for (std::size_t i = 0; i < countLabels.size(); ++i) {
        // Label i shows the count saved under catalogue entry i, so the first three entries must
        // stay in the order of the rows. A count never saved reads 0.
        countLabels[i]->setString(std::to_string(savedState.getInt(ResourceCatalogue[i], 0)));
    }
    // The charge is subtracted for display alone. If 500 were saved and a box at 100 were opening,
    // the label would read 400 while the saved gold was still 500.
    const int gold =
        savedState.getInt(saved_keys::kMoneyCount, saved_defaults::kMoneyCount) - pendingBoxCharge;
    moneyLabel->setString(std::to_string(gold));
}

// The two nodes' visibility is itself the state, so whatever shows or hides them also locks or
// frees the buttons. The gold store is not counted here: moreMoney switches the whole menu off for
// it.
bool GameShopScene::isBusy() const {
    return boxPanel->isVisible() || prizeBoard->isVisible();
}

void GameShopScene::shopReturn(engine::Ref* /*sender*/) {
    // Refusing to leave now keeps the scene from being popped while a box's charge and prize are
    // still unsettled.
    if (isBusy()) {
        return;
    }
    playSoundEffect(kClickSound);
    engine::Director::shared().popScene();
}

void GameShopScene::moreMoney(engine::Ref* /*sender*/) {
    if (isBusy()) {
        return;
    }
    playSoundEffect(kClickSound);
    // The menu stays off until the store's close button, in moreReturn, switches it on again;
    // otherwise the shop's buttons would still be live beneath the store.
    shopMenu->setEnabled(false);
    goldStore->showMoreJewel();
}

void GameShopScene::chooseIndex(engine::Ref* sender) {
    if (isBusy()) {
        return;
    }
    playSoundEffect(kClickSound);
    // This is the saved gold, without any pending charge taken off. The isBusy check above is what
    // keeps a second box from being bought with gold already promised to the first.
    const int gold = savedState.getInt(saved_keys::kMoneyCount, saved_defaults::kMoneyCount);
    takeOffer(offerRow(sender), gold);
}

// Finds the row by comparing the sender with each button; a sender that is none of them gives 0,
// which takeOffer ignores.
int GameShopScene::offerRow(engine::Ref* sender) const {
    for (std::size_t k = 0; k < offerButtons.size(); ++k) {
        if (sender == offerButtons[k]) {
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

// The pill and shield offers and the pet cost no gold; only the box is paid for.
void GameShopScene::takeOffer(int row, int gold) {
    StaticData* tunables = StaticData::sharedStaticData();
    switch (row) {
    case kPillRow:
        savedState.addToInt(ResourceCatalogue[kCatalogueBolus], tunables->intFromKey(kPillOfferKey), 0);
        checkShop();
        break;
    case kBoxRow:
        // Too little gold: the click, and nothing else.
        if (gold >= lottery_box::kPrice) {
            // The saved gold is left alone here; the checkShop below makes the label show the box
            // as paid. Gold exactly equal to the price is enough, and the label then reads 0.
            pendingBoxCharge = lottery_box::kPrice;
            showBox();
            checkShop();
        }
        break;
    case kShieldRow:
        savedState.addToInt(ResourceCatalogue[kCatalogueDefense], tunables->intFromKey(kShieldOfferKey), 0);
        checkShop();
        break;
    case kPetRow:
        // Once the flag is saved, checkShop disables this button, so the offer is taken once.
        savedState.setBool(saved_keys::kIsPetHava, true);
        checkShop();
        break;
    default:
        break;
    }
}

} // namespace game
