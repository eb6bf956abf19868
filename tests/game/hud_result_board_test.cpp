// The result board: what a finished run stores (its gold, the first-win bonus, the stage's won
// mark), how the board slides in and counts up, its stars and next button, and that a run has one
// board only.

#include "hud_board_support.h"

#include "game/core/comfort_settings.h"

#include "game/frontend/game_more_money_layer.h"

#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/texture2d.h"
#include "engine/ui/menu.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using hud_test::BoardTest;

std::string pictureOf(const engine::Sprite* sprite) {
    return std::filesystem::path(sprite->getTexture()->getPath()).filename().string();
}

int visibleStars(const game::GamePlayMenuLayer& hud) {
    int count = 0;
    for (const engine::Sprite* star : hud.stars) {
        count += star->isVisible() ? 1 : 0;
    }
    return count;
}

// The gold a run leaves, by how it ended. The count-up shows the stored sum; stars follow the lives.
TEST_F(BoardTest, AFinishedRunStoresItsGoldAndBonusAtOnce) {
    struct Case {
        const char* name;
        int stage;
        bool win;
        bool wonBefore;
        int lives;
        int runMoney;
        int gained;
        int bonus;
        const char* finalLabel;
        // Of `runMoney`, what a jewel picked on the frame that ends the run brought.
        int lastFramePick = 0;
    };
    const Case cases[] = {
        {"lost, never won", 1, false, false, 0, 100, 5, 0, "5"},
        {"lost, 39 jewels make 1 gold", 1, false, false, 0, 39, 1, 0, "1"},
        {"first win, 3 lives", 2, true, false, 3, 410, 220, 200, "220"},
        {"first win, 2 lives", 2, true, false, 2, 410, 170, 150, "170"},
        {"first win, 1 life", 2, true, false, 1, 0, 80, 80, "80"},
        {"second win", 2, true, true, 3, 410, 20, 0, "20"},
        {"lost, a jewel picked as the run ends", 1, false, false, 0, 1600, 80, 0, "80", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        game::SavedState::setInt(game::saved_keys::kMoneyCount, 1000);
        game::SavedState::setBool(game::taskDoneKey(c.stage), c.wonBefore);
        startOn(c.stage);
        p().run().player->runMoney = c.runMoney - c.lastFramePick;
        p().run().player->lives = c.lives;
        frames(1); // the play layer's gold label follows the jewels
        p().run().player->runMoney = c.runMoney;
        if (c.win) {
            winTheRun();
        } else {
            loseTheRun();
        }
        // Stored the moment the board comes, before any count-up.
        EXPECT_EQ(money(), 1000 + c.gained);
        EXPECT_EQ(hud().runGold, c.runMoney / 20);
        EXPECT_EQ(hud().firstWinBonus, c.bonus);
        EXPECT_EQ(game::SavedState::getBool(game::taskDoneKey(c.stage), false), c.win || c.wonBefore);
        EXPECT_EQ(label(), std::to_string(c.runMoney / 20));
        EXPECT_EQ(pictureOf(hud().resultTitle), c.win ? "win.png" : "lose.png");
        EXPECT_EQ(hud().nextButton->isEnabled(), c.win);
        EXPECT_EQ(effects(), std::vector<std::string>{c.win ? "win.ogg" : "lose.ogg"});

        slideTheBoardIn();
        frames(100);
        EXPECT_EQ(label(), c.finalLabel);
        EXPECT_EQ(visibleStars(hud()), c.lives);
        EXPECT_EQ(money(), 1000 + c.gained) << "the count-up stores nothing more";
    }
}

// A first win of stage index 2 with three lives and 410 jewels: the label goes 20, 23, 26 … 218,
// 220, one step a frame after the slide, and the stars pop up 0.1 s apart.
TEST_F(BoardTest, TheBonusCountsUpInStepsOfThreeAfterTheSlide) {
    startOn(2);
    p().run().player->runMoney = 410;
    frames(1);
    winTheRun();
    slideTheBoardIn();
    // The frame after the slide both shows the stars and takes the first step.
    std::vector<std::string> seen{label()};
    for (int frame = 0; frame < 80; ++frame) {
        frames(1);
        if (seen.back() != label()) {
            seen.push_back(label());
        }
    }
    std::vector<std::string> expected;
    for (int bonus = 3; bonus < 200; bonus += 3) {
        expected.push_back(std::to_string(20 + bonus));
    }
    expected.push_back("220");
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(hud().bonusShown, 200);
}

TEST_F(BoardTest, StarsPopUpOneTenthOfASecondApart) {
    startOn(2);
    p().run().player->lives = 3;
    winTheRun();
    slideTheBoardIn();
    for (engine::Sprite* star : hud().stars) {
        EXPECT_TRUE(star->isVisible());
        EXPECT_EQ(star->getScale(), 0);
    }
    frames(6); // star 0 grows at once, star 1 after 0.1 s, star 2 after 0.2 s
    EXPECT_GT(hud().stars[0]->getScale(), 0);
    EXPECT_EQ(hud().stars[2]->getScale(), 0);
    frames(40);
    for (engine::Sprite* star : hud().stars) {
        EXPECT_FLOAT_EQ(star->getScale(), 1);
    }
}

// At the run's speed of 7 the board starts at x = 490, slows by 0.05 a frame for 140 frames and
// comes to rest about 3.5 points right of 0, at y = -70; from any speed it rests near 0.
TEST_F(BoardTest, TheBoardSlidesInByTheRunsSpeed) {
    for (float speed : {7.0f, 8.0f, 10.5f}) {
        SCOPED_TRACE(speed);
        engine::Director::shared().reset();
        startOn(1);
        p().runForFixtures().scrollSpeed = speed;
        p().runForFixtures().runOver = true;
        hud().showOverBoard(false);
        EXPECT_FLOAT_EQ(hud().resultBoard->getPositionX(), speed * speed * 10);
        EXPECT_EQ(hud().resultBoard->getPositionY(), -70);
        EXPECT_EQ(hud().boardSpeed, speed);
        const int slide = slideTheBoardIn();
        EXPECT_NEAR(slide, speed / 0.05f + 1, 1.5);
        EXPECT_GT(hud().resultBoard->getPositionX(), 0);
        EXPECT_LT(hud().resultBoard->getPositionX(), speed / 2 + 0.5f);
        if (speed == 7.0f) {
            EXPECT_NEAR(hud().resultBoard->getPositionX(), 3.5f, 0.1f);
        }
        const float rest = hud().resultBoard->getPositionX();
        frames(30);
        EXPECT_EQ(hud().resultBoard->getPositionX(), rest);
    }
}

// A player who asked for less motion gets the board at rest at once, and its stars the frame after.
TEST_F(BoardTest, UnderReducedMotionTheBoardDoesNotSlide) {
    game::ComfortSettings calm;
    calm.reduceMotion = true;
    game::setComfortSettings(calm);
    startOn(2);
    p().run().player->lives = 3;
    winTheRun();
    EXPECT_EQ(hud().resultBoard->getPositionX(), 0);
    frames(3);
    EXPECT_EQ(hud().resultBoard->getPositionX(), 0);
    EXPECT_TRUE(hud().stars[0]->isVisible());
    game::setComfortSettings({});
}

// Whoever asks first gives the board: a won run stays won and its gold is stored once.
TEST_F(BoardTest, ARunHasOneBoard) {
    game::SavedState::setInt(game::saved_keys::kMoneyCount, 1000);
    startOn(2);
    p().run().player->runMoney = 410;
    frames(1);
    engine::LogCapture log;
    winTheRun();
    hud().showOverBoard(false);
    hud().showOverBoard(true);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "res - win or lose"), 1);
    EXPECT_TRUE(hud().lastRunWon);
    EXPECT_TRUE(hud().nextButton->isEnabled());
    EXPECT_EQ(pictureOf(hud().resultTitle), "win.png");
    EXPECT_EQ(money(), 1220);
}

// A lost board's next button shows its disabled picture and takes no touch.
TEST_F(BoardTest, ALostBoardHasNoNextStage) {
    startOn(5);
    loseTheRun();
    slideTheBoardIn();
    EXPECT_EQ(hud().nextButton->getShownImage(), hud().nextButton->getDisabledImage());
    EXPECT_EQ(pictureOf(hud().nextButton->getShownImage()), "nextDisable.png");
    const engine::Vec2 next =
        hud().nextButton->getParent()->convertToWorldSpace(hud().nextButton->getPosition());
    tap(next.x, next.y + 20);
    frames(40);
    EXPECT_EQ(play()->run().stageIndex, 5);
    EXPECT_TRUE(play()->run().runOver) << "still the old run";
}

// The board's pieces stand where the board's artwork expects them.
TEST_F(BoardTest, TheResultBoardHoldsItsPieces) {
    startOn(1);
    game::GamePlayMenuLayer& h = hud();
    struct Piece {
        const char* name;
        engine::MenuItemImage* item;
        engine::Vec2 at;
        const char* normal;
        const char* pressed;
    };
    const Piece pieces[] = {
        {"restart", h.overRestartButton, {345, 169}, "overRestarMenu.png", "overRestartMenuLock.png"},
        {"return", h.overReturnButton, {246, 310}, "overReturnMain.png", "overReturnMainLock.png"},
        {"next", h.nextButton, {463, 169}, "nextMenu.png", "nextMenuLock.png"},
    };
    ASSERT_NE(h.overRestartButton, nullptr);
    auto* menu = dynamic_cast<engine::Menu*>(h.overRestartButton->getParent());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), h.resultBoard);
    EXPECT_EQ(menu->getLocalZOrder(), 50);
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        const Piece& piece = pieces[i];
        SCOPED_TRACE(piece.name);
        EXPECT_EQ(menu->getChildren()[i], piece.item) << "menu order: restart, return, next";
        EXPECT_EQ(piece.item->getPosition(), piece.at);
        EXPECT_EQ(piece.item->getAnchorPoint(), engine::Vec2(0.5f, 0.12f));
        EXPECT_EQ(pictureOf(piece.item->getNormalImage()), piece.normal);
        EXPECT_EQ(pictureOf(piece.item->getSelectedImage()), piece.pressed);
    }
    EXPECT_EQ(label(), "01342");
    EXPECT_EQ(h.resultGoldLabel->getPosition(), engine::Vec2(228, 111));
    for (std::size_t i = 0; i < h.stars.size(); ++i) {
        EXPECT_EQ(h.stars[i]->getPosition(), engine::Vec2(187 + 44.0f * static_cast<float>(i), 160));
        EXPECT_EQ(h.stars[i]->getParent(), h.resultGoldLabel->getParent());
        EXPECT_FALSE(h.stars[i]->isVisible());
    }
    EXPECT_EQ(h.resultBoard->getPosition(), engine::Vec2(490, -70));
    EXPECT_EQ(dynamic_cast<game::GameMoreMoneyLayer*>(h.goldStore), h.goldStore);
    ASSERT_NE(h.goldStore, nullptr);
    EXPECT_EQ(h.goldStore->getParent(), &h);
    EXPECT_EQ(h.goldStore->getLocalZOrder(), 505);
}

} // namespace
