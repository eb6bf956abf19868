// The JNI library's folders: a missing resource or save folder is said once, clearly, at launch.

#include "app_test_support.h"

#include "game/app/embedded_app.h"

#include "engine/base/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct PathsCase {
    const char* name;
    // "" for none (a null jstring), "missing" for a folder that is not there, "res" for the shipped one.
    std::string resources;
    bool saveFolderExists;
    // Fragments of the lines that must be said, in order; no other line names a folder.
    std::vector<std::string> said;
};

class EmbeddedPaths : public testing::TestWithParam<PathsCase> {
protected:
    void TearDown() override { game_test::leaveNothingBehind(); }
    app_test::TempFolder work_;
};

TEST_P(EmbeddedPaths, AMissingFolderIsSaidOnceAtLaunch) {
    const PathsCase& c = GetParam();
    const std::string save = work_ / "save";
    if (c.saveFolderExists) {
        std::filesystem::create_directories(save);
    }
    game_test::startFreshProcess(save);
    app_test::installBridge(true);
    const std::string resources = c.resources == "res"       ? std::string(JADE_RES_DIR)
                                  : c.resources == "missing" ? work_ / "nowhere"
                                                             : std::string();
    engine::LogCapture log;
    {
        game::EmbeddedApp app(game::EmbeddedOptions{.mixerAudio = false, .drawing = false});
        app.setPaths(resources, save);
        app.surfaceCreated(800, 480);
        app.renderFrame();
    }
    std::vector<std::string> folderLines;
    for (const std::string& line : log.lines()) {
        if (line.rfind("embedded:", 0) == 0) {
            folderLines.push_back(line);
        }
    }
    ASSERT_EQ(folderLines.size(), c.said.size());
    for (std::size_t i = 0; i < c.said.size(); ++i) {
        EXPECT_NE(folderLines[i].find(c.said[i]), std::string::npos) << folderLines[i];
    }
    EXPECT_TRUE(std::filesystem::is_directory(save));
}

INSTANTIATE_TEST_SUITE_P(
    Table, EmbeddedPaths,
    testing::Values(PathsCase{"BothThere", "res", true, {}},
                    PathsCase{
                        "NoResourceFolderGiven", "", true, {"no resource folder was given; using \"Res\""}},
                    PathsCase{"AMissingResourceFolder",
                              "missing",
                              true,
                              {"nowhere\" does not exist; the game has no pictures"}},
                    PathsCase{"AMissingSaveFolder", "res", false, {"save\" does not exist; it is made now"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
