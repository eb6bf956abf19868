// The headless script driver: commands run in order, dumps read the run, touches go through the
// engine's dispatch, and a line that is not understood stops everything before it starts.

#include "game/app/script/script_command.h"
#include "game/app/script/script_driver.h"

#include "../support/game_test.h"

#include "engine/scene/director.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every script plays from the state of a fresh process.
class ScriptDriverTest : public game_test::GameTest {};

// What one script run leaves behind: the status runScript returned, its dumps with one entry per
// output line, and the text of its error stream. The tests below expect status 0 for a script that
// ran through and 2 for one that was rejected or failed on a command.
struct ScriptRun {
    int status = 0;
    std::vector<std::string> dumps;
    std::string errors;
};

// Runs a whole script in process and collects its output in memory, so a test can state its
// commands and expectations side by side.
ScriptRun run(const std::string& script, const std::string& saveDir = {}) {
    game::ScriptSettings settings;
    settings.resourceFolder = JADE_RES_DIR;
    // The segments are the test run set's, flat ground with nothing on it.
    settings.resourceOverlays = {std::string(JADE_FIXTURES_DIR) + "/play/run"};
    settings.saveDir = saveDir;
    std::ostringstream out;
    std::ostringstream err;
    ScriptRun result;
    result.status = game::runScript(script, settings, out, err);
    result.errors = err.str();
    // A dump takes a single line of output, so splitting at newlines makes dumps.size() the number
    // of dumps taken. The newline after the last dump adds no empty entry.
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        result.dumps.push_back(line);
    }
    return result;
}

// A plain substring search, so a fragment needs its own delimiters: "\"frame\":3," with the comma
// cannot match frame 30.
bool has(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

TEST_F(ScriptDriverTest, RunsAStageAndDumpsTheRun) {
    const ScriptRun result = run("# a run of stage index 3\n"
                                 "seed 3\n"
                                 "set isGuide bool false\n"
                                 "set moneyCount int 1234\n"
                                 "\n"
                                 "stage 3\n"
                                 "frames 10   # 8 points a frame\n"
                                 "dump\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.dumps.size(), 1u);
    const std::string& dump = result.dumps[0];
    EXPECT_EQ(dump.front(), '{');
    EXPECT_EQ(dump.back(), '}');
    EXPECT_TRUE(has(dump, "\"frame\":10,\"scene\":\"play\"")) << dump;
    EXPECT_TRUE(has(dump, "\"stageIndex\":3,\"scrollSpeed\":8,\"frameCount\":10")) << dump;
    EXPECT_TRUE(has(dump, "\"segments\":[{\"file\":\"s_1.tmx\",\"x\":-80,\"enemies\":0")) << dump;
    EXPECT_TRUE(has(dump, "{\"file\":\"s_1.tmx\",\"x\":720,\"enemies\":0")) << dump;
    // Entering at y = 350, the runner has fallen 0 + 1 + … + 9 = 45 points in ten frames.
    EXPECT_TRUE(
        has(dump, "\"player\":{\"x\":220,\"y\":305,\"scale\":1,\"visible\":true,\"lives\":3,\"distance\":20"))
        << dump;
    EXPECT_TRUE(
        has(dump, "\"background\":{\"tileImage\":\"background2.jpg\",\"tiles\":[-10,710],\"clouds\":2}"))
        << dump;
    EXPECT_TRUE(has(dump, "\"isGuide\":false")) << dump;
    EXPECT_TRUE(has(dump, "\"moneyCount\":1234")) << dump;
    EXPECT_TRUE(has(dump, "\"goalValue\":5")) << dump;
    EXPECT_TRUE(has(
        dump, "\"log\":[\"Enter GamePlayScene::GameScene begin\",\"Enter GamePlayScene::GameScene end\"]"))
        << dump;
    EXPECT_TRUE(has(dump, "\"music\":{\"state\":\"stopped\",\"file\":null}")) << dump;
}

TEST_F(ScriptDriverTest, TouchesGoThroughTheEngineDispatch) {
    const ScriptRun result = run("set isGuide bool false\n"
                                 "stage 0\n"
                                 "tap 700 75\n"
                                 "dump\n"
                                 "frames 1\n"
                                 "dump\n"
                                 "touch 100.5 75\n"
                                 "touch 600 200\n"
                                 "release 101 70\n"
                                 "dump\n"
                                 "release 600 200\n"
                                 "dump\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.dumps.size(), 4u);
    // The play layer hears the tap at its design point (origin lower left) and logs it.
    EXPECT_TRUE(has(result.dumps[0], "\"touches\":1")) << result.dumps[0];
    EXPECT_TRUE(has(result.dumps[0], "\"700 75\"")) << result.dumps[0];
    // The tap ends after the next frame.
    EXPECT_TRUE(has(result.dumps[1], "\"frame\":1,")) << result.dumps[1];
    EXPECT_TRUE(has(result.dumps[1], "\"touches\":0")) << result.dumps[1];
    EXPECT_TRUE(has(result.dumps[2], "\"touches\":1")) << result.dumps[2];
    EXPECT_TRUE(has(result.dumps[2], "\"100 75\",\"600 200\"")) << result.dumps[2];
    EXPECT_TRUE(has(result.dumps[3], "\"touches\":0")) << result.dumps[3];
}

TEST_F(ScriptDriverTest, LaunchAndTheBackgroundStopTheFramesAndTheMusic) {
    const ScriptRun result = run("launch\n"
                                 "frames 3\n"
                                 "dump\n"
                                 "background\n"
                                 "frames 50\n"
                                 "dump\n"
                                 "foreground\n"
                                 "frames 2\n"
                                 "dump\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.dumps.size(), 3u);
    EXPECT_TRUE(has(result.dumps[0], "\"frame\":3,")) << result.dumps[0];
    EXPECT_TRUE(has(result.dumps[0], "\"firstPlay\":false")) << result.dumps[0];
    EXPECT_TRUE(has(result.dumps[0], "\"music\":{\"state\":\"playing\",\"file\":\"background.ogg\"}"))
        << result.dumps[0];
    EXPECT_TRUE(has(result.dumps[0], "\"music on\"")) << result.dumps[0];
    EXPECT_FALSE(has(result.dumps[0], "\"play\":")) << result.dumps[0];
    EXPECT_TRUE(has(result.dumps[1], "\"frame\":3,")) << result.dumps[1];
    EXPECT_TRUE(has(result.dumps[1], "\"state\":\"paused\"")) << result.dumps[1];
    EXPECT_TRUE(has(result.dumps[2], "\"frame\":5,")) << result.dumps[2];
    EXPECT_TRUE(has(result.dumps[2], "\"state\":\"playing\"")) << result.dumps[2];
}

// A line the parser refuses stops the whole script before anything runs (the dump before it
// included), with the parser's reason and the line's number; what the parser's reasons are is the
// parser's test.
TEST_F(ScriptDriverTest, ALineNotUnderstoodStopsTheScriptBeforeItRuns) {
    const ScriptRun refused = run("dump\n\n# fine\nstage 24\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.dumps.empty());
    EXPECT_TRUE(has(refused.errors, "line 4: stage: \"24\" is not a number from 0 to 23")) << refused.errors;
    // A line that reads well but cannot be done stops the script there, after what came before.
    const ScriptRun unheld = run("dump\nrelease 1 1\ndump\n");
    EXPECT_EQ(unheld.status, 2);
    EXPECT_EQ(unheld.dumps.size(), 1u);
    EXPECT_TRUE(has(unheld.errors, "line 2: release: no touch is held")) << unheld.errors;
}

// The whole file, as bytes.
std::string fileBytes(const std::filesystem::path& path) {
    // Binary mode prevents newline translation. A file that cannot be opened yields an empty
    // string, which the size check in the screenshot test catches.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A big-endian 32-bit number at `at` of `bytes`.
std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast matters where char is signed: in 00 00 01 E0 the last byte would become -32 and
        // flood the upper bits, while as unsigned it gives 256 + 224 = 480. The caller must make
        // sure that four bytes exist from `at` on.
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The screenshot is a PNG of the design area at one pixel per point, and it shows the run: two
// stages with different backgrounds give different pictures, the same frame of one stage the same.
TEST_F(ScriptDriverTest, ScreenshotWritesThePicture) {
    const std::string stem =
        (std::filesystem::temp_directory_path() / ("jadedash-script-test-" + std::to_string(getpid())))
            .string();
    const auto shoot = [&](int stage, const std::string& name) {
        const std::filesystem::path picture = stem + "-" + name + ".png";
        const ScriptRun result = run("set isGuide bool false\nstage " + std::to_string(stage) +
                                     "\nframes 2\nscreenshot " + picture.string() + "\n");
        EXPECT_EQ(result.status, 0) << result.errors;
        std::string bytes = fileBytes(picture);
        std::filesystem::remove(picture);
        return bytes;
    };
    const std::string first = shoot(2, "a");
    ASSERT_GE(first.size(), 24u);
    EXPECT_EQ(first.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(first.substr(12, 4), "IHDR");
    EXPECT_EQ(bigEndianAt(first, 16), 800u);
    EXPECT_EQ(bigEndianAt(first, 20), 480u);
    EXPECT_EQ(shoot(2, "b"), first);
    EXPECT_NE(shoot(0, "c"), first);
}

} // namespace

namespace {

TEST_F(ScriptDriverTest, TheClockSetsAndMovesTheGamesDate) {
    const ScriptRun result = run("clock 2025-12-31\ndump\nclock +1\ndump\nclock -366\ndump\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    ASSERT_EQ(result.dumps.size(), 3u);
    EXPECT_TRUE(has(result.dumps[0], "\"date\":\"2025-12-31\"")) << result.dumps[0];
    EXPECT_TRUE(has(result.dumps[1], "\"date\":\"2026-01-01\"")) << result.dumps[1];
    EXPECT_TRUE(has(result.dumps[2], "\"date\":\"2024-12-31\"")) << result.dumps[2];
}

} // namespace
