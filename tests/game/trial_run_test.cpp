// A designer's trial (`--try-segment`), headless: the stream plays the segment between flat ground
// again and again, an edit saved between two passes shows in the second, and a bad edit is named in
// one line on the screen and in the log while the last good version goes on playing.

#include "game/app/script/script_command.h"
#include "game/app/script/script_session.h"
#include "game/play/game_play_scene.h"
#include "game/play/segment_grid.h"
#include "game/trial/level_tool.h"
#include "game/trial/segment_trial_run.h"

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/tilemap/tmx_tiled_map.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The fixture's tile set gives local tile 12 (a block) the GID 13.
constexpr std::uint32_t kBlockGid = 13;
// Where the edit puts a block: above the ground, in the layer of things to stand on.
constexpr int kEditColumn = 12;
constexpr int kEditRow = 5;
// Frames allowed for the stream to begin the next pass: a pass and its flat ground are 1600 points
// at 8 points a frame.
constexpr int kFramesForAPass = 400;

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The fixture with one CSV cell of a layer changed.
std::string withCell(std::string tmx, const std::string& layer, int column, int row, std::uint32_t gid) {
    std::size_t at = tmx.find("name=\"" + layer + "\"");
    at = tmx.find("<data encoding=\"csv\">\n", at) + std::string("<data encoding=\"csv\">\n").size();
    for (int skip = 0; skip < row * game::kSegmentColumns + column; ++skip) {
        at = tmx.find(',', at) + 1;
        if (tmx[at] == '\n') {
            ++at;
        }
    }
    const std::size_t end = tmx.find_first_of(",\n", at);
    return tmx.replace(at, end - at, std::to_string(gid));
}

class TrialRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (game::levelToolPath().empty()) {
            GTEST_SKIP() << "the level tool is not in this tree";
        }
        folder_ =
            std::filesystem::temp_directory_path() / ("jadedash-trial-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        segment_ = (folder_ / "pond.tmx").string();
        original_ = readFile(std::string(JADE_FIXTURES_DIR) + "/trial/pond.tmx");
        writeFile(segment_, original_);
        game::ScriptSettings settings;
        settings.resourceFolder = JADE_RES_DIR;
        settings.trial =
            game::TrialSettings{.segment = segment_, .stage = {}, .pace = game::TrialPace::Running};
        session_ = std::make_unique<game::ScriptSession>(settings, false, out_, err_);
        ASSERT_TRUE(session_->start()) << err_.str();
    }

    void TearDown() override {
        session_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    game::GamePlayScene& play() {
        return *dynamic_cast<game::GamePlayScene*>(
            engine::Director::shared().getRunningScene()->getChildByTag(game::kPlayLayerTag));
    }

    const game::TrialStatus& status() {
        return dynamic_cast<const game::SegmentTrialRun&>(*play().run().trial).status();
    }

    void frames(long long count) {
        game::ScriptCommand command;
        command.kind = game::ScriptCommand::Kind::Frames;
        command.number = count;
        ASSERT_EQ(session_->run(command), game::kScriptOk);
    }

    // Steps until the stream has begun pass `pass` of the segment on trial.
    void untilPass(int pass) {
        for (int frame = 0; frame < kFramesForAPass * 2 && status().passes < pass; ++frame) {
            frames(1);
        }
        ASSERT_EQ(status().passes, pass);
    }

    // The segment the stream appended last: the pass just begun.
    engine::TMXTiledMap& newestSegment() { return *play().run().segments.back(); }

    std::uint32_t editedCell() {
        engine::TMXLayer* layer = newestSegment().getLayer(game::kHinderLayer);
        return layer == nullptr ? 0 : layer->getTileGIDAt(kEditColumn, kEditRow);
    }

    std::filesystem::path folder_;
    std::string segment_;
    std::string original_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<game::ScriptSession> session_;
};

TEST_F(TrialRun, PlaysTheSegmentBetweenFlatGroundAgainAndAgain) {
    untilPass(1);
    EXPECT_EQ(newestSegment().getTemplate().name(), "pond.tmx");
    untilPass(2);
    const auto& segments = play().run().segments;
    ASSERT_GE(segments.size(), 2u);
    EXPECT_EQ(segments[segments.size() - 2]->getTemplate().name(), play().run().mapFiles.front())
        << "flat ground comes between two passes";
    // However the runner fares, the trial goes on.
    frames(kFramesForAPass * 3);
    EXPECT_FALSE(play().run().runOver);
    EXPECT_GE(status().passes, 4);
}

TEST_F(TrialRun, AnEditSavedBetweenTwoPassesShowsInTheSecond) {
    untilPass(1);
    EXPECT_EQ(editedCell(), 0u);
    writeFile(segment_, withCell(original_, "hinder", kEditColumn, kEditRow, kBlockGid));
    untilPass(2);
    EXPECT_EQ(editedCell(), kBlockGid);
    EXPECT_EQ(status().version, 2);
}

TEST_F(TrialRun, ABadEditIsNamedOnScreenAndInTheLogWhileTheLastGoodVersionPlays) {
    writeFile(segment_, withCell(original_, "hinder", kEditColumn, kEditRow, kBlockGid));
    untilPass(1);
    ASSERT_EQ(editedCell(), kBlockGid);
    // Spikes in the layer of ground: the contract refuses them.
    writeFile(segment_, withCell(original_, "root", 7, 3, 17));
    untilPass(2);
    EXPECT_EQ(editedCell(), kBlockGid) << "the last good version goes on playing";
    const std::string line = status().error;
    EXPECT_NE(line.find("pond.tmx: layer root, column 7 row 3: spikes belongs in the layer hinder"),
              std::string::npos)
        << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    frames(1);
    engine::Scene& scene = *engine::Director::shared().getRunningScene();
    const auto& children = scene.getChildren();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [&](engine::Node* child) {
        return child->getName() == line && child->isVisible();
    })) << "the line shows on the screen";
    game::ScriptCommand dump;
    dump.kind = game::ScriptCommand::Kind::Dump;
    ASSERT_EQ(session_->run(dump), game::kScriptOk);
    EXPECT_NE(out_.str().find("trial: " + line), std::string::npos) << "and in the log";

    // Mended, the next pass takes it and the line goes.
    writeFile(segment_, original_);
    untilPass(3);
    EXPECT_EQ(editedCell(), 0u);
    EXPECT_TRUE(status().error.empty());
    frames(1);
    EXPECT_TRUE(std::none_of(scene.getChildren().begin(), scene.getChildren().end(),
                             [&](engine::Node* child) { return child->getName() == line; }));
}

// Each pace keeps up what makes it: a big runner's size and a flight, with their scroll speeds.
struct PaceCase {
    game::TrialPace pace;
    float scrollSpeed;
    float scale;
    bool flying;
};

class TrialPaces : public ::testing::TestWithParam<PaceCase> {};

TEST_P(TrialPaces, TheRunKeepsItsPaceOverManyPasses) {
    if (game::levelToolPath().empty()) {
        GTEST_SKIP() << "the level tool is not in this tree";
    }
    game::ScriptSettings settings;
    settings.resourceFolder = JADE_RES_DIR;
    settings.trial = game::TrialSettings{
        .segment = std::string(JADE_FIXTURES_DIR) + "/trial/pond.tmx", .stage = 4, .pace = GetParam().pace};
    std::ostringstream out;
    std::ostringstream err;
    game::ScriptSession session(settings, false, out, err);
    ASSERT_TRUE(session.start()) << err.str();
    game::ScriptCommand frames;
    frames.kind = game::ScriptCommand::Kind::Frames;
    frames.number = kFramesForAPass * 4;
    ASSERT_EQ(session.run(frames), game::kScriptOk);
    auto& play = *dynamic_cast<game::GamePlayScene*>(
        engine::Director::shared().getRunningScene()->getChildByTag(game::kPlayLayerTag));
    EXPECT_EQ(play.run().stageIndex, 4);
    // Speeding up adds steps in double precision to a float: it settles a hair over the pace.
    EXPECT_NEAR(play.run().scrollSpeed, GetParam().scrollSpeed, 0.01);
    EXPECT_FLOAT_EQ(play.run().player->getScale(), GetParam().scale);
    EXPECT_EQ(play.run().isFlying, GetParam().flying);
    EXPECT_FALSE(play.run().runOver);
}

INSTANTIATE_TEST_SUITE_P(EveryPace, TrialPaces,
                         ::testing::Values(PaceCase{game::TrialPace::Running, 8, 1, false},
                                           PaceCase{game::TrialPace::Big, 14, 1.5f, false},
                                           PaceCase{game::TrialPace::Flight, 21, 1, true}));

TEST(TrialSettings, ANameOrFileThatIsNoSegmentIsRefused) {
    if (game::levelToolPath().empty()) {
        GTEST_SKIP() << "the level tool is not in this tree";
    }
    std::string error;
    EXPECT_EQ(game::SegmentTrialRun::openScene(
                  {.segment = "s_99", .stage = {}, .pace = game::TrialPace::Running}, error),
              nullptr);
    EXPECT_NE(error.find("s_99"), std::string::npos);
}

} // namespace
