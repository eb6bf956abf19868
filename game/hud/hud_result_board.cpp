// The result board: it slides in from the right when a run is over, shows a star for every life
// left, launches fireworks on a win and counts the first-win bonus up onto the run's gold. The gold
// itself is stored the moment the board comes (hud_run_gold.cpp); the count-up only shows it.

#include "game/hud/game_play_menu_layer.h"

#include "game/core/comfort_settings.h"
#include "game/hud/hud_board_layout.h"
#include "game/hud/hud_buttons.h"

#include "game/avatar/player_sprite.h"
#include "game/core/sound_effect.h"
#include "game/play/game_play_scene.h"
#include "game/play/run_gold.h"

#include "engine/action/delay_time.h"
#include "engine/action/ease.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/sprite/sprite.h"
#include "engine/ui/label_atlas.h"
#include "engine/ui/menu.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

// Under reduced motion the board starts at rest with a speed below zero, which is how the frame
// after a slide finds it: the stars, fireworks and count-up begin at once, with no slide.
constexpr float kStillBoardSpeed = -1;

// Pieces of the board in the board's own points. The buttons stand on their lower edge (a little
// above it, where their pictures' feet are).
constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kButtonFoot{0.5f, 0.12f};
constexpr engine::Vec2 kBoardPictureAt{400, 240};
constexpr engine::Vec2 kOverRestartAt{345, 169};
constexpr engine::Vec2 kOverReturnAt{246, 310};
constexpr engine::Vec2 kNextAt{463, 169};
constexpr int kBoardMenuZOrder = 50;

// On the board picture: the gold digits and the row of stars.
constexpr const char* kGoldDigits = "doneNum.png";
constexpr int kGoldDigitWidth = 10;
constexpr int kGoldDigitHeight = 19;
// What the label shows before a run has ended; every board overwrites it.
constexpr const char* kGoldPlaceholder = "01342";
constexpr engine::Vec2 kGoldLabelAt{228, 111};
constexpr float kFirstStarX = 187;
constexpr float kStarSpacing = 44;
constexpr float kStarY = 160;

// The board's start right of the screen grows with the square of the run's speed, and it slows by
// this much a frame: with the speed both start and slide scale together, so it always comes to rest
// near x = 0. A larger value stops it sooner, further right.
constexpr double kBoardDeceleration = 0.05;

// The stars pop up one after another, each growing out of nothing with a small overshoot.
constexpr float kStarStaggerSeconds = 0.1f;
constexpr float kStarGrowSeconds = 0.3f;

// The bonus counts up by this much a frame: a 200 bonus takes 67 frames.
constexpr int kBonusStep = 3;

} // namespace

void GamePlayMenuLayer::buildResultBoardPieces() {
    engine::Sprite* picture = engine::Sprite::create("passBoard.png");
    picture->setAnchorPoint(kCentre);
    picture->setPosition(kBoardPictureAt);
    resultBoard->addChild(picture);

    overRestartButton = engine::MenuItemImage::create("overRestarMenu.png", "overRestartMenuLock.png",
                                                      [this](engine::Ref* sender) { restart(sender); });
    overRestartButton->setAnchorPoint(kButtonFoot);
    overRestartButton->setPosition(kOverRestartAt);
    overReturnButton = hudButton("overReturnMain", [this](engine::Ref* sender) { returnMain(sender); });
    overReturnButton->setAnchorPoint(kButtonFoot);
    overReturnButton->setPosition(kOverReturnAt);
    nextButton = engine::MenuItemImage::create("nextMenu.png", "nextMenuLock.png", "nextDisable.png",
                                               [this](engine::Ref* sender) { restart(sender); });
    nextButton->setAnchorPoint(kButtonFoot);
    nextButton->setPosition(kNextAt);
    engine::Menu* menu = engine::Menu::create({overRestartButton, overReturnButton, nextButton});
    menu->setPosition(0, 0);
    resultBoard->addChild(menu, kBoardMenuZOrder);

    resultGoldLabel =
        engine::LabelAtlas::create(kGoldPlaceholder, kGoldDigits, kGoldDigitWidth, kGoldDigitHeight, '0');
    resultGoldLabel->setAnchorPoint(kCentre);
    resultGoldLabel->setPosition(kGoldLabelAt);
    picture->addChild(resultGoldLabel);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        engine::Sprite* star = engine::Sprite::create("star.png");
        star->setAnchorPoint(kCentre);
        star->setPosition(kFirstStarX + kStarSpacing * static_cast<float>(i), kStarY);
        star->setVisible(false);
        picture->addChild(star);
        stars[i] = star;
    }
}

// The board comes once per run, whichever end of the run asks first.
void GamePlayMenuLayer::showOverBoard(bool won) {
    if (boardShown || leavingRun) {
        return;
    }
    boardShown = true;
    engine::logDebug("res - win or lose");
    lastRunWon = won;
    GamePlayScene* play = playLayer();
    if (play != nullptr) {
        runGold = play->run().player->runMoney / kJewelValuePerGold;
        // The gold actually stored, also when a jewel was picked on the frame that ended the run,
        // after the play layer's own label had been written.
        resultGoldLabel->setString(std::to_string(runGold));
        resultBoard->setPositionX(play->run().scrollSpeed * play->run().scrollSpeed * 10);
        boardSpeed = play->run().scrollSpeed;
        // A player who asked for less motion gets the board at rest at once; the stars, fireworks and
        // count-up follow from the next frames as after a slide.
        if (comfortSettings().reduceMotion) {
            resultBoard->setPositionX(0);
            boardSpeed = kStillBoardSpeed;
        }
    }
    if (won) {
        engine::logDebug("res - win");
        playSoundEffect("win.ogg");
        resultBoard->removeChild(resultTitle, true);
        resultTitle = engine::Sprite::create("win.png");
        resultTitle->setAnchorPoint(kCentre);
        resultTitle->setPosition(kResultTitleAt);
        resultBoard->addChild(resultTitle, kResultTitleZOrder);
    } else {
        engine::logDebug("res - lose");
        playSoundEffect("lose.ogg");
        nextButton->setEnabled(false);
    }
    resultBoard->setVisible(true);
    if (play != nullptr) {
        storeRunGold(*play);
        allowRevivalOffers(*play);
    }
}

// Every frame once the run is over: the slide, then (on the frame after it) the stars and the
// fireworks, then the count-up.
void GamePlayMenuLayer::advanceResultBoard() {
    if (boardSpeed > 0) {
        // Kept as the run always did it: the step in double, the speed stored as a float.
        boardSpeed = static_cast<float>(static_cast<double>(boardSpeed) - kBoardDeceleration);
    } else {
        if (boardSpeed < 0) {
            if (GamePlayScene* play = playLayer()) {
                play->removeAllEnemy();
                showStars(play->run().player->lives);
            }
            if (lastRunWon) {
                startFireworks();
            }
        }
        countUpBonus();
        boardSpeed = 0;
    }
    resultBoard->setPositionX(resultBoard->getPositionX() - boardSpeed);
}

void GamePlayMenuLayer::showStars(int count) {
    const int shown = std::clamp(count, 0, static_cast<int>(stars.size()));
    for (int i = 0; i < shown; ++i) {
        engine::Sprite* star = stars[static_cast<std::size_t>(i)];
        star->setVisible(true);
        star->setScale(0);
        star->runAction(engine::Sequence::create({
            engine::DelayTime::create(kStarStaggerSeconds * static_cast<float>(i)),
            engine::EaseBackOut::create(engine::ScaleTo::create(kStarGrowSeconds, 1)),
        }));
    }
}

void GamePlayMenuLayer::countUpBonus() {
    if (bonusShown >= firstWinBonus) {
        return;
    }
    bonusShown = std::min(bonusShown + kBonusStep, firstWinBonus);
    resultGoldLabel->setString(std::to_string(bonusShown + runGold));
}

} // namespace game
