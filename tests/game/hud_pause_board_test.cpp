// The pause board: its pieces, the pause button and the continue item that swap it with the HUD's
// buttons, and the states in which a run cannot be paused.

#include "hud_board_support.h"

#include "engine/scene/director.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/texture2d.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using hud_test::BoardTest;

constexpr float kPauseX = 620, kPauseY = 430;
// Inside the continue item, which hangs from (617, 396).
constexpr float kContinueX = 660, kContinueY = 370;

bool enginePaused() {
    return engine::Director::shared().isPaused();
}

std::string pictureOf(const engine::Sprite* sprite) {
    return std::filesystem::path(sprite->getTexture()->getPath()).filename().string();
}

TEST_F(BoardTest, ThePauseBoardHoldsReturnContinueAndRestart) {
    startOn(1);
    game::GamePlayMenuLayer& h = hud();
    ASSERT_EQ(h.getChildByTag(game::kPauseBoardTag), h.pauseBoard);
    auto* picture = dynamic_cast<engine::Sprite*>(h.pauseBoard->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(pictureOf(picture), "pauseBoard.png");
    EXPECT_EQ(picture->getPosition(), engine::Vec2(556, 476));
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0, 1));
    struct Piece {
        engine::MenuItemImage* item;
        engine::Vec2 at;
        const char* normal;
    };
    const Piece pieces[] = {
        {h.pauseReturnItem, {617, 108}, "returnMenu.png"},
        {h.continueItem, {617, 396}, "continueMenu.png"},
        {h.pauseRestartItem, {617, 252}, "restartMenu.png"},
    };
    engine::Node* menu = h.continueItem->getParent();
    EXPECT_EQ(menu->getParent(), h.pauseBoard);
    EXPECT_EQ(menu->getLocalZOrder(), 50);
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
        SCOPED_TRACE(pieces[i].normal);
        EXPECT_EQ(menu->getChildren()[i], pieces[i].item);
        EXPECT_EQ(pieces[i].item->getPosition(), pieces[i].at);
        EXPECT_EQ(pieces[i].item->getAnchorPoint(), engine::Vec2(0, 1));
        EXPECT_EQ(pictureOf(pieces[i].item->getNormalImage()), pieces[i].normal);
    }
}

// Paused, the run stands still under the board; continue takes it away and the run goes on from
// the same frame.
TEST_F(BoardTest, ThePauseButtonAndContinueSwapTheBoardWithTheButtons) {
    startOn(1);
    frames(5);
    tap(kPauseX, kPauseY);
    EXPECT_TRUE(enginePaused());
    EXPECT_TRUE(hud().pauseBoard->isVisible());
    EXPECT_FALSE(hud().hudMenu->isVisible());
    EXPECT_EQ(effects(), std::vector<std::string>{"menu.ogg"});
    const int frameCount = p().run().frameCount;
    const float x = p().run().segments.front()->getPositionX();
    frames(60);
    EXPECT_EQ(p().run().frameCount, frameCount);
    EXPECT_EQ(p().run().segments.front()->getPositionX(), x);
    // The hidden pause button takes no touch; the continue item does.
    tap(kPauseX, kPauseY);
    EXPECT_TRUE(enginePaused());
    tap(kContinueX, kContinueY);
    EXPECT_FALSE(enginePaused());
    EXPECT_FALSE(hud().pauseBoard->isVisible());
    EXPECT_TRUE(hud().hudMenu->isVisible());
    frames(1);
    EXPECT_EQ(p().run().frameCount, frameCount + 1);
}

// Neither the tutorial nor a finished run can be paused: the button only clicks.
TEST_F(BoardTest, PauseIsRefusedDuringTheTutorialAndOnceTheRunIsOver) {
    struct Case {
        const char* name;
        bool tutorial;
        bool over;
    };
    for (const Case c : {Case{"tutorial", true, false}, Case{"run over", false, true}}) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        startRun(1, 1, c.tutorial);
        ASSERT_EQ(p().run().tutorialActive, c.tutorial);
        if (c.over) {
            p().run().player->lives = 0;
            p().loseLastLife(p().run().segments.front().get());
        }
        effects();
        tap(kPauseX, kPauseY);
        EXPECT_FALSE(enginePaused());
        EXPECT_FALSE(hud().pauseBoard->isVisible());
        EXPECT_TRUE(hud().hudMenu->isVisible());
        EXPECT_EQ(effects(), std::vector<std::string>{"menu.ogg"});
    }
}

// The revival window runs in the HUD while the play layer waits; pausing holds its countdown too.
TEST_F(BoardTest, PausingHoldsTheRevivalCountdown) {
    game::SavedState::setBool(game::saved_keys::kIsFirstRelive, false);
    startOn(1, 1);
    p().run().player->lives = 0;
    p().loseLastLife(p().run().segments.front().get());
    ASSERT_TRUE(hud().reliveButton->isVisible());
    frames(10);
    tap(kPauseX, kPauseY);
    ASSERT_TRUE(enginePaused());
    frames(300);
    EXPECT_TRUE(hud().reliveButton->isVisible());
    EXPECT_FALSE(hud().boardShown);
    hud().togglePause(hud().continueItem);
    frames(190);
    EXPECT_TRUE(hud().boardShown);
}

} // namespace
