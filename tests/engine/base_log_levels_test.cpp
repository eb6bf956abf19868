// The console leaves out lines below its level; a sink still sees every line.

#include "engine/base/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class ConsoleLevel : public ::testing::Test {
protected:
    // The level outlasts a test, so it goes back to Debug here; otherwise later tests would run
    // with lines left out.
    void TearDown() override { setConsoleLevel(LogLevel::Debug); }
};

TEST_F(ConsoleLevel, ShowsOnlyLinesAtOrAboveItsLevel) {
    setConsoleLevel(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    logDebug("123 45");
    logInfo("music on");
    // log() takes no level, yet its line must pass a console set to Warning.
    log("a broken file");
    logf(LogLevel::Error, "no display %d", 1);
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console, "a broken file\nno display 1\n");
}

TEST_F(ConsoleLevel, DebugShowsEverything) {
    setConsoleLevel(LogLevel::Debug);
    ::testing::internal::CaptureStderr();
    logDebug("123 45");
    logInfo("music on");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "123 45\nmusic on\n");
}

TEST_F(ConsoleLevel, ASinkSeesEveryLevelWhateverTheConsoleShows) {
    setConsoleLevel(LogLevel::Error);
    // The console at Error would drop both lines below, so finding them here proves that the sink
    // is fed before the level is applied.
    LogCapture capture;
    logDebug("yes");
    logInfo("res - win");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"yes", "res - win"}));
}

} // namespace
} // namespace engine
