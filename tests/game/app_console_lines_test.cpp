// A player's console shows warnings and errors only: the game's own trace lines (a screen opened, a
// run's result) are for --verbose, while every sink (the script driver, the tests) still hears them.

#include "frontend_cover_support.h"
#include "hud_board_support.h"

#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// What the console (no sink) shows at `level` while `play` runs.
std::string consoleAt(engine::LogLevel level, const std::function<void()>& play) {
    engine::LogSink kept = engine::setLogSink({});
    const engine::LogLevel before = engine::consoleLevel();
    engine::setConsoleLevel(level);
    testing::internal::CaptureStderr();
    play();
    std::string shown = testing::internal::GetCapturedStderr();
    engine::setConsoleLevel(before);
    engine::setLogSink(std::move(kept));
    return shown;
}

// The player's console and --verbose's, for the same lines.
void expectOnlyTheVerboseConsoleShows(const std::vector<std::string>& lines,
                                      const std::function<void()>& play) {
    const std::string player = consoleAt(engine::LogLevel::Warning, play);
    const std::string verbose = consoleAt(engine::LogLevel::Debug, play);
    for (const std::string& line : lines) {
        EXPECT_EQ(player.find(line), std::string::npos) << line << "\nthe console showed:\n" << player;
        EXPECT_NE(verbose.find(line + "\n"), std::string::npos) << line << "\n--verbose showed:\n" << verbose;
    }
}

class ConsoleFrontTest : public front_test::FrontTest {};

TEST_F(ConsoleFrontTest, TheCoverAndTheSelectionSayWhereThePlayerGoesOnlyWhenVerbose) {
    expectOnlyTheVerboseConsoleShows({"GameCoverLayer start", "Enter GameStageLayer::choose start"}, [this] {
        openCover();
        openSelection();
        stage().choose(nullptr);
    });
    // The script driver and the tests still hear every line through their sink.
    openCover();
    openSelection();
    EXPECT_TRUE(log_.contains("GameCoverLayer start"));
}

class ConsoleBoardTest : public hud_test::BoardTest {};

TEST_F(ConsoleBoardTest, TheResultBoardSaysHowTheRunEndedOnlyWhenVerbose) {
    expectOnlyTheVerboseConsoleShows(
        {"res - win or lose", "res - lose", "Enter GamePlayScene::GameScene begin"}, [this] {
            engine::Director::shared().reset();
            startOn(1);
            loseTheRun();
        });
    expectOnlyTheVerboseConsoleShows({"res - win or lose", "res - win"}, [this] {
        engine::Director::shared().reset();
        startOn(2);
        winTheRun();
    });
}

} // namespace
