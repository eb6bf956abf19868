// The game is deterministic: a long scripted run with a seed, thousands of frames and hundreds of
// taps, played again gives the same dumps byte for byte, and drawing the frames or not changes
// nothing the run does. Bug reports and the level checks rely on a script replaying exactly.

#include "game/app/script/script_command.h"
#include "game/app/script/script_driver.h"
#include "game/app/script/script_session.h"

#include "../support/game_test.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Each run plays from the state of a fresh process.
class DeterminismTest : public game_test::GameTest {};

constexpr int kFrames = 6000; // 100 seconds of play
constexpr int kDumpEvery = 250;

// Runs of four stages in turn, 1500 frames each, on the shipped levels (fire, enemies and items are
// all in play past the first stage; each style of segments comes up), with the pet and pills: a jump
// every 37 frames (a double jump every third time), an attack every 53, a pill every 900, and a dump
// every 250 frames. A run that ends early leaves the rest of its time to taps on the result screen.
std::string longScript(unsigned seed) {
    constexpr int kStages[] = {4, 8, 13, 22};
    constexpr int kFramesPerStage = kFrames / 4;
    std::ostringstream script;
    script << "seed " << seed << "\n"
           << "set isGuide bool false\n"
           << "set isPetHava bool true\n"
           << "set bolus int 3\n"
           << "set defense int 2\n";
    for (int frame = 1; frame <= kFrames; ++frame) {
        if (frame % kFramesPerStage == 1) {
            script << "stage " << kStages[frame / kFramesPerStage] << "\n";
        }
        if (frame % 37 == 0) {
            script << "tap 700 75\n";
            if (frame % 111 == 0) {
                script << "frames 9\ntap 700 75\n";
            }
        }
        if (frame % 53 == 0) {
            script << "tap 100 75\n";
        }
        if (frame % 900 == 0) {
            script << "tap 610 50\n";
        }
        script << "frames 1\n";
        if (frame % kDumpEvery == 0) {
            script << "dump\n";
        }
    }
    return script.str();
}

// Plays `text` with drawing on or off and returns its dumps, one a line.
std::string play(const std::string& text, bool drawing) {
    const game::ParsedScript script = game::parseScript(text);
    EXPECT_FALSE(script.error);
    game::ScriptSettings settings;
    settings.resourceFolder = JADE_RES_DIR;
    std::ostringstream out;
    std::ostringstream err;
    game::ScriptSession session(settings, drawing, out, err);
    EXPECT_TRUE(session.start()) << err.str();
    for (const game::ScriptCommand& command : script.commands) {
        EXPECT_EQ(session.run(command), game::kScriptOk) << "line " << command.line << ": " << err.str();
    }
    return out.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

TEST_F(DeterminismTest, ALongRunReplaysByteForByteWithDrawingOnAndOff) {
    const std::string script = longScript(2026);
    const std::string first = play(script, false);
    const std::string again = play(script, false);
    const std::string drawn = play(script, true);

    const std::vector<std::string> dumps = lines(first);
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kFrames / kDumpEvery));
    EXPECT_EQ(again, first);
    EXPECT_EQ(drawn, first);
    // Compared dump by dump as well, so a difference names its frame.
    const std::vector<std::string> drawnDumps = lines(drawn);
    for (std::size_t i = 0; i < std::min(dumps.size(), drawnDumps.size()); ++i) {
        ASSERT_EQ(drawnDumps[i], dumps[i]) << "dump " << i + 1;
    }
    // The run did something worth replaying: it moved on, and the taps reached it.
    EXPECT_NE(dumps.front(), dumps.back());
    EXPECT_NE(first.find("\"jump.ogg\""), std::string::npos);

    // Another seed is another run: the comparison above can tell runs apart.
    EXPECT_NE(play(longScript(7), false), first);
}

} // namespace
