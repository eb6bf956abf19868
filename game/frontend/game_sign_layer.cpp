#include "game/frontend/game_sign_layer.h"

#include "game/core/game_clock.h"
#include "game/core/node_helpers.h"
#include "game/core/sound_effect.h"
#include "game/data/saved_keys.h"
#include "game/frontend/game_cover_layer.h"
#include "game/frontend/game_start_scene.h"
#include "game/frontend/sign_in_rules.h"

#include "engine/action/actions.h"
#include "engine/io/saved_store.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <algorithm>

namespace game {
namespace {

constexpr const char* kClickSound = "menu.ogg";

// Centres of the seven day cells on the board picture, day 1 first.
constexpr std::array<engine::Vec2, sign_in::kDaysInRow> kDayCells{{
    {252, 289},
    {350, 289},
    {449, 289},
    {547, 289},
    {302, 179},
    {400, 179},
    {499, 179},
}};
// A signed day's stamp sits at the lower right of its cell.
constexpr engine::Vec2 kSignedMarkOffset{42, -39};

// The board waits off screen to the right and stands at x = 0 while shown.
constexpr float kHiddenX = 800;
constexpr float kSlideInSeconds = 0.2f;
// The board leaves more slowly than it came, easing in: slow at first, then quick.
constexpr float kSlideOutSeconds = 0.5f;
constexpr float kSlideOutEaseRate = 5;

// The marks in `dayMarks` are tagged by what they show, so the board can be read back.
constexpr int kHighlightTagBase = 100;
constexpr int kSignedMarkTagBase = 200;
constexpr int kMarkZOrder = 1;
constexpr int kFrameZOrder = 2;

bool isCell(int cell) {
    return cell >= 0 && cell < sign_in::kDaysInRow;
}

} // namespace

GameSignLayer* GameSignLayer::create() {
    return engine::createAutoreleased<GameSignLayer>();
}

GameSignLayer::~GameSignLayer() = default;

bool GameSignLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    signBackground = spriteOrEmpty("signBackground1.png");
    signBackground->setPosition(400, 250);
    signFrame = spriteOrEmpty("signBackground2.png");
    signFrame->setPosition(400, 240);

    auto* closeButton = engine::MenuItemImage::create("signClose.png", "signCloseLock.png",
                                                      [this](engine::Ref* sender) { signReturn(sender); });
    closeButton->setPosition(622, 380);
    signButton = engine::MenuItemImage::create("sign.png", "signLock.png", "signDisable.png",
                                               [this](engine::Ref* sender) { sign(sender); });
    signButton->setPosition(398, 90);
    // Keys and pads meet the sign button first: confirming twice signs, rather than closing the
    // board without the day's gold.
    signButton->setFocusedFirst(true);
    signMenu = engine::Menu::create({closeButton, signButton});
    signMenu->setAnchorPoint({0, 0});
    signMenu->setPosition(0, 0);

    dayMarks = engine::Node::create();
    dayMarks->setAnchorPoint({0, 0});
    dayMarks->setPosition(0, 0);

    addChild(signBackground, 0);
    addChild(signFrame, kFrameZOrder);
    addChild(signMenu, 0);
    addChild(dayMarks, 0);
    setPositionX(kHiddenX);
    // The back key has nothing to do here; the board is left by its own buttons.
    setKeypadEnabled(true);
    return true;
}

void GameSignLayer::showSign() {
    dayMarks->removeAllChildren();
    const int preDay = savedState.getInt(saved_keys::kPreDay, sign_in::kNeverSigned);
    const int keepDay = savedState.getInt(saved_keys::kKeepDay, 0);
    const sign_in::Decision decision = sign_in::decide(preDay, keepDay, GameClock::shared().today());
    today = decision.today;
    dayIndex = decision.dayIndex;
    addHighlight(decision.highlightCell);
    signButton->setEnabled(decision.open);
    for (int cell = 0; cell < dayIndex; ++cell) {
        addSignedMark(cell);
    }
    if (decision.open) {
        openBoard();
    }
}

// The day recorded is the day the board was decided at launch, so a board left open past midnight
// still signs the day it offered.
void GameSignLayer::sign(engine::Ref* /*sender*/) {
    playSoundEffect(kClickSound);
    if (!isCell(dayIndex) || !signButton->isEnabled()) {
        return;
    }
    addSignedMark(dayIndex);
    signButton->setEnabled(false);
    {
        // The day, the next place and the reward are one sign-in: stored together or not at all.
        engine::SavedStore::Batch together(engine::SavedStore::shared());
        savedState.setInt(saved_keys::kPreDay, today);
        savedState.setInt(saved_keys::kKeepDay, (dayIndex + 1) % sign_in::kDaysInRow);
        savedState.addToInt(saved_keys::kMoneyCount, sign_in::kRewards[static_cast<std::size_t>(dayIndex)],
                            saved_defaults::kMoneyCount);
    }
    signReturn(nullptr);
}

void GameSignLayer::signReturn(engine::Ref* /*sender*/) {
    playSoundEffect(kClickSound);
    boardShown = false;
    stopAllActions();
    runAction(
        engine::EaseIn::create(engine::MoveTo::create(kSlideOutSeconds, {kHiddenX, 0}), kSlideOutEaseRate));
    setCoverInputEnabled(true);
}

int GameSignLayer::highlightCell() const {
    for (const engine::Node* mark : dayMarks->getChildren()) {
        if (isCell(mark->getTag() - kHighlightTagBase)) {
            return mark->getTag() - kHighlightTagBase;
        }
    }
    return -1;
}

std::vector<int> GameSignLayer::markedCells() const {
    std::vector<int> cells;
    for (const engine::Node* mark : dayMarks->getChildren()) {
        if (isCell(mark->getTag() - kSignedMarkTagBase)) {
            cells.push_back(mark->getTag() - kSignedMarkTagBase);
        }
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

void GameSignLayer::addHighlight(int cell) {
    engine::Sprite* highlight = spriteOrEmpty("signContentDay.png");
    highlight->setPosition(kDayCells[static_cast<std::size_t>(cell)]);
    dayMarks->addChild(highlight, kMarkZOrder, kHighlightTagBase + cell);
}

void GameSignLayer::addSignedMark(int cell) {
    engine::Sprite* mark = spriteOrEmpty("signSign.png");
    mark->setPosition(kDayCells[static_cast<std::size_t>(cell)] + kSignedMarkOffset);
    dayMarks->addChild(mark, kMarkZOrder, kSignedMarkTagBase + cell);
}

void GameSignLayer::openBoard() {
    boardShown = true;
    setCoverInputEnabled(false);
    stopAllActions();
    runAction(engine::MoveTo::create(kSlideInSeconds, {0, 0}));
}

void GameSignLayer::setCoverInputEnabled(bool enabled) {
    auto* scene = dynamic_cast<GameStartScene*>(getParent());
    if (scene == nullptr || scene->coverLayer == nullptr) {
        return;
    }
    GameCoverLayer* cover = scene->coverLayer;
    if (cover->mainMenu != nullptr) {
        cover->mainMenu->setEnabled(enabled);
    }
    cover->setKeypadEnabled(enabled);
}

} // namespace game
