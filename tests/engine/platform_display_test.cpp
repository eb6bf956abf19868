// A window asked for where no display can be reached is an error, not an invisible game.

#include "engine/base/log.h"
#include "engine/platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets (or, with no value, removes) an environment variable for the life of a test.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvironmentVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

struct DisplayCase {
    const char* name;
    std::optional<std::string> display;
};

class NoDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(NoDisplay, AWindowedGameSaysSoAndDoesNotStart) {
    EnvironmentVariable driver("SDL_VIDEODRIVER", std::nullopt);
    EnvironmentVariable display("DISPLAY", GetParam().display);
    EnvironmentVariable wayland("WAYLAND_DISPLAY", std::nullopt);
    LogCapture log;
    PlatformOptions options;
    options.audio = false;
    SdlPlatform platform(options);
    EXPECT_FALSE(platform.start());
    EXPECT_TRUE(log.contains("no display to open a window on"))
        << (log.lines().empty() ? "" : log.lines()[0]);
}

INSTANTIATE_TEST_SUITE_P(Table, NoDisplay,
                         ::testing::Values(DisplayCase{"Unset", std::nullopt},
                                           DisplayCase{"PointingNowhere", ":97531"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A driver chosen by name is what the user asked for: tests and tools run on SDL's dummy driver.
TEST(DisplayChoice, ADriverChosenByNameIsTakenAsAsked) {
    EnvironmentVariable driver("SDL_VIDEODRIVER", "dummy");
    PlatformOptions options;
    options.audio = false;
    SdlPlatform platform(options);
    EXPECT_TRUE(platform.start());
}

} // namespace
} // namespace engine
