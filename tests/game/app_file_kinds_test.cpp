// The files a player or a modder hands the game by name (the settings, a replay, a script): a pipe,
// an endless device or a huge file in their place is refused at once, with the file and the reason,
// and nothing is read from it or waited for.

#include "game/app/desktop_settings.h"
#include "game/app/replay/replay.h"
#include "game/app/script/script_driver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("jadedash-kinds-" + std::to_string(getpid()));
        fs::create_directories(folder);
        // A reader that waits on a pipe ends the test run here rather than hanging it.
        alarm(60);
    }
    void TearDown() override {
        alarm(0);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
};

TEST_F(FileKindsTest, SettingsReplaysAndScriptsAreReadOnlyFromPlainFilesOfTheirSize) {
    const std::string huge = (folder / "huge").string();
    { std::ofstream(huge, std::ios::binary) << ""; }
    fs::resize_file(huge, 1ull << 30); // sparse: a gigabyte that takes no room
    const std::string pipe = (folder / "pipe").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    struct Place {
        const char* what;
        std::string path;
        const char* reason;
    };
    const Place places[] = {{"a pipe", pipe, "is a named pipe, not a plain file"},
                            {"/dev/zero", "/dev/zero", "is a device, not a plain file"},
                            {"a huge file", huge, "is larger than"}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        const game::ReadSettings settings = game::readSettingsFile(place.path);
        ASSERT_EQ(settings.problems.size(), 1u);
        EXPECT_NE(settings.problems[0].reason.find(place.reason), std::string::npos)
            << settings.problems[0].reason;
        EXPECT_EQ(settings.settings.musicVolume, game::DesktopSettings{}.musicVolume) << "the defaults hold";

        const game::ReplayRead replay = game::readReplayFile(place.path);
        EXPECT_FALSE(replay.replay);
        EXPECT_NE(replay.error.find(place.path + " " + place.reason), std::string::npos) << replay.error;

        std::ostringstream out, err;
        game::ScriptSettings scriptSettings;
        scriptSettings.resourceFolder = JADE_RES_DIR;
        EXPECT_EQ(game::runScriptFile(place.path, scriptSettings, out, err), game::kScriptBad);
        EXPECT_NE(err.str().find(place.path + " " + place.reason), std::string::npos) << err.str();
    }
}

} // namespace
