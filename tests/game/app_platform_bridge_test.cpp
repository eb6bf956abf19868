/*
 * Checks how PlatformBridge passes calls to the backend that is set, and what it answers when
 * there is none or when the backend lacks a method. Most checks use a LocalBridge, which is filled
 * with lambdas and lists the calls it answered; the last test uses the desktop's bridge. The
 * backend is shared by the whole process and setBackend takes ownership, so a test keeps a plain
 * pointer to read the list afterwards.
 */
#include "game/app/desktop_bridge.h"
#include "game/app/local_bridge.h"
#include "game/core/platform_bridge.h"

#include "../support/game_test.h"

#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::PlatformBridge;

class PlatformBridgeTest : public game_test::GameTest {};

// Without a bridge the three calls are skipped, not kept for later: they log nothing, install
// nothing, and a bridge that comes afterwards hears none of them. Music counts as on.
TEST_F(PlatformBridgeTest, WithNoBridgeThePagesAreSkippedAndMusicIsOn) {
    PlatformBridge::setBackend(nullptr);
    engine::LogCapture log;
    PlatformBridge::exitGame();
    PlatformBridge::gameAbout();
    PlatformBridge::moreGame();
    EXPECT_TRUE(PlatformBridge::isJniMusic());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(PlatformBridge::backend(), nullptr);

    auto bridge = std::make_unique<game::LocalBridge>();
    game::LocalBridge* calls = bridge.get();
    bridge->setVoid("moreGame", [] {});
    // setBackend hands back the backend it replaces, which is null here because none was set.
    EXPECT_EQ(PlatformBridge::setBackend(std::move(bridge)), nullptr);
    EXPECT_TRUE(calls->calls().empty());
    PlatformBridge::moreGame();
    EXPECT_EQ(calls->calls(), std::vector<std::string>{"moreGame"});
}

TEST_F(PlatformBridgeTest, AMissingMethodFallsBackAndTheOthersStillAnswer) {
    auto bridge = std::make_unique<game::LocalBridge>();
    game::LocalBridge* calls = bridge.get();
    int exits = 0;
    // The lambda holds exits by reference, so the count can be read after the bridge has been
    // moved away.
    bridge->setVoid("exitGame", [&] { ++exits; });
    bridge->setBoolean("isJniMusic", [] { return false; });
    PlatformBridge::setBackend(std::move(bridge));

    // No gameAbout was registered, so this call does nothing and leaves no entry in the list
    // checked below.
    PlatformBridge::gameAbout();
    PlatformBridge::exitGame();
    EXPECT_FALSE(PlatformBridge::isJniMusic());
    // Once removed, the method falls back to true and not to its last answer, and the second
    // question is not listed: isJniMusic appears once though it was asked twice.
    calls->remove("isJniMusic");
    EXPECT_TRUE(PlatformBridge::isJniMusic());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(calls->calls(), (std::vector<std::string>{"exitGame", "isJniMusic"}));
}

TEST_F(PlatformBridgeTest, TheDesktopQuitsShowsNoticesAndAnswersTheMuteChoice) {
    int quits = 0;
    std::vector<std::string> pictures;
    // Both bridges made here share quits and pictures by reference; only the music answer differs
    // between them.
    auto desktop = [&](bool music) {
        return game::makeDesktopBridge(
            {.quit = [&] { ++quits; },
             .notice = [&](const std::string& picture) { pictures.push_back(picture); },
             .music = music});
    };
    PlatformBridge::setBackend(desktop(true));
    PlatformBridge::gameAbout();
    PlatformBridge::moreGame();
    PlatformBridge::exitGame();
    EXPECT_TRUE(PlatformBridge::isJniMusic());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(pictures, (std::vector<std::string>{game::kAboutNotice, game::kMoreGamesNotice}));

    // Replaces the first desktop bridge, so the answer now comes from the one made with music off.
    PlatformBridge::setBackend(desktop(false));
    EXPECT_FALSE(PlatformBridge::isJniMusic());
}

} // namespace
