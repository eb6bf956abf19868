// The desktop settings file: what each line sets, the line number and the kept default of a line
// that is wrong, the command line over the file, and the comfort choices as the run shows them.

#include "game/app/command_line.h"
#include "game/app/desktop_settings.h"
#include "game/app/desktop_setup.h"
#include "game/core/game_actions.h"
#include "game/play/run_readout.h"

#include "play_test_support.h"

#include "engine/platform/controller.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::InputCode;

// One text mixes the spellings the parser has to take: a comment line, an indented name in
// capitals, no spaces around the equals sign, a comment after a value, and yes, on and 1 all
// meaning true. The bindings are then checked through a controller, because parsing alone only
// stores them.
TEST(DesktopSettings, EveryLineSetsWhatItNames) {
    const game::ReadSettings read = game::parseSettings("# mine\n"
                                                        "music-volume = 30\n"
                                                        "  Effects-Volume=0   # quiet\n"
                                                        "reduce-motion = yes\n"
                                                        "reduce-flashes = on\n"
                                                        "readout = 1\n"
                                                        "fit = integer\n"
                                                        "key.jump = W, Left Shift\n"
                                                        "pad.pill =\n"
                                                        "pad.shield = lefttrigger\n");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(read.problems.empty()) << read.problems.front().reason;
    const game::DesktopSettings& s = read.settings;
    EXPECT_EQ(s.musicVolume, 30);
    EXPECT_EQ(s.effectsVolume, 0);
    EXPECT_TRUE(s.comfort.reduceMotion && s.comfort.reduceFlashes && s.comfort.readout);
    EXPECT_EQ(s.fit, engine::FitPolicy::Integer);

    engine::Controller controller;
    game::applyBindings(s, controller);
    // The file wrote "W, Left Shift" and the lookups here are in lower case, so both spellings
    // must lead to the same key.
    EXPECT_EQ(controller.actionFor(*engine::keyFromName("w")), game::action::Jump);
    EXPECT_EQ(controller.actionFor(*engine::keyFromName("left shift")), game::action::Jump);
    EXPECT_FALSE(controller.actionFor(*engine::keyFromName("space"))) << "the list replaces the defaults";
    EXPECT_EQ(controller.actionFor(*engine::padFromName("dpup")), game::action::Up) << "pads keep theirs";
    // A binding line with nothing after the equals sign is valid: it leaves the action without any
    // pad button, where leaving the line out would keep the defaults.
    EXPECT_TRUE(controller.inputsFor(game::action::Pill, InputCode::Device::Pad).empty());
    EXPECT_EQ(controller.actionFor(*engine::padFromName("lefttrigger")), game::action::Shield);
}

TEST(DesktopSettings, ABadLineIsReportedWithItsNumberAndTheDefaultKept) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each reason is matched as a part of the reported text, so a row can give just the words that
    // tell its problem from the others.
    const Case cases[] = {
        {"music-volume = 120", "music-volume wants a whole number from 0 to 100, not \"120\"; kept 100"},
        {"effects-volume = loud", "effects-volume wants a whole number"},
        {"reduce-motion = maybe", "reduce-motion wants on or off, not \"maybe\"; kept off"},
        {"fit = stretch", "fit wants letterbox, exact or integer"},
        {"key.jump = Spacebar", "no key called \"Spacebar\"; kept the key.jump default"},
        {"pad.jump = a, z", "no pad button called \"z\""},
        {"key.fly = Space", "no action \"fly\""},
        {"volume = 3", "unknown setting \"volume\""},
        {"just words", "wants \"name = value\""},
    };
    for (const Case& c : cases) {
        const game::ReadSettings read = game::parseSettings(std::string("readout = on\n\n") + c.line + "\n");
        // An assertion, because the checks below index the first problem.
        ASSERT_EQ(read.problems.size(), 1u) << c.line;
        EXPECT_EQ(read.problems[0].line, 3) << c.line;
        EXPECT_NE(read.problems[0].reason.find(c.reason), std::string::npos) << read.problems[0].reason;
        EXPECT_TRUE(read.settings.comfort.readout) << "the good lines still count";
        EXPECT_EQ(read.settings.musicVolume, 100);
        EXPECT_EQ(read.settings.fit, engine::FitPolicy::Letterbox);
        // For "a, z" this means that one unknown name drops the whole list: the valid "a" is not
        // bound on its own.
        EXPECT_TRUE(read.settings.bindings.empty());
    }
    // The capture has to exist before the report is made. The problem is built by hand, so the
    // file:line: reason form is tested apart from the parser.
    engine::LogCapture log;
    game::reportSettingsProblems("settings.txt", {{7, "unknown setting \"x\""}});
    EXPECT_TRUE(log.contains("settings.txt:7: unknown setting \"x\""));
}

// Feeds the text written for a new settings file to the parser that will later read it, so a
// setting renamed or respelled in only one of the two shows up here.
TEST(DesktopSettings, TheWrittenDefaultsReadBackWithoutAProblem) {
    const game::ReadSettings read = game::parseSettings(game::defaultSettingsText());
    EXPECT_TRUE(read.problems.empty());
    EXPECT_TRUE(read.settings.bindings.empty()) << "every binding line starts commented out";
    EXPECT_EQ(read.settings.fit, engine::FitPolicy::Letterbox);
}

TEST(DesktopSettings, TheCommandLineGoesOverTheFile) {
    // The process id keeps test processes running at the same time off each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("jadedash-settings-" + std::to_string(getpid()) + ".txt"))
            .string();
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the settings are loaded.
    std::ofstream(path) << "music-volume = 40\neffects-volume = 60\nfit = exact\nreduce-flashes = on\n";
    auto parsed = game::parseCommandLine(
        {"--settings", path, "--music-volume", "10", "--fit", "integer", "--reduce-motion", "--headless"});
    ASSERT_TRUE(parsed.commandLine);
    // Both sources give a music volume, and 10 from the command line beats 40 from the file. The
    // effects volume of 60 is given only in the file and stays.
    const game::DesktopSettings s = game::loadDesktopSettings(*parsed.commandLine);
    EXPECT_EQ(s.musicVolume, 10);
    EXPECT_EQ(s.effectsVolume, 60);
    EXPECT_EQ(s.fit, engine::FitPolicy::Integer);
    // One flag comes from each source: an option given on the command line must not reset its
    // neighbours in the comfort group.
    EXPECT_TRUE(s.comfort.reduceMotion && s.comfort.reduceFlashes);
    std::filesystem::remove(path);
}

// A window run with neither --save-dir nor --settings finds its settings beside the save, in the
// user's data folder: it reads the file there, and writes the defaults there when there is none.
TEST(DesktopSettings, AWindowRunReadsAndWritesTheSettingsBesideTheSaveInTheDataFolder) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("jadedash-data-home-" + std::to_string(getpid()));
    // The first load must find no settings file, so anything left in a folder of the same name
    // goes first.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    ASSERT_EQ(setenv("XDG_DATA_HOME", data.c_str(), 1), 0);
    const std::filesystem::path beside = data / "jadedash" / "settings.txt";
    const game::CommandLine window;

    EXPECT_EQ(game::settingsPathFor(window), beside.string());
    // Called for its side effect: finding no file, it writes the defaults.
    game::loadDesktopSettings(window);
    ASSERT_TRUE(std::filesystem::exists(beside)) << "the defaults are written beside the save";

    // Opening the stream this way empties the file, so these two lines replace the written
    // defaults instead of following them.
    std::ofstream(beside) << "music-volume = 30\nfit = integer\n";
    const game::DesktopSettings read = game::loadDesktopSettings(window);
    EXPECT_EQ(read.musicVolume, 30);
    EXPECT_EQ(read.fit, engine::FitPolicy::Integer);
    std::filesystem::remove_all(data);
}

// The comfort choices change only what is shown: the shake still counts down, the overlay still
// pulses, but the screen stays put and the overlay stays faint.
class ComfortTest : public play_test::PlayTest {
protected:
    // The comfort choices outlive a single run, so they go back to their defaults here or the next
    // test would start with them.
    void TearDown() override {
        game::setComfortSettings({});
        PlayTest::TearDown();
    }
    // The largest scene offset and hurt-overlay opacity over the first frames of a run after a hit.
    std::pair<float, int> watchAHit() {
        startStage(0);
        frames(1);
        // Sets the shake going directly, with no need to steer the runner into an enemy.
        play()->runForFixtures().shakeSteps = 10;
        float offset = 0;
        int opacity = 0;
        // Sixty frames outlast the ten shake steps, so the count must be back at zero afterwards.
        // Both peaks are sampled after every frame, and the offset by its size, since the scene
        // may move either way.
        for (int i = 0; i < 60; ++i) {
            frames(1);
            offset = std::max(offset, std::abs(engine::Director::shared().getRunningScene()->getPositionY()));
            opacity = std::max(opacity, static_cast<int>(play()->run().hurtOverlay->getOpacity()));
        }
        EXPECT_EQ(play()->run().shakeSteps, 0);
        return {offset, opacity};
    }
};

// The same hit is watched twice. The first pass, with default choices, proves that the shake and
// the bright overlay do occur; without it, the low values of the second pass would prove nothing.
TEST_F(ComfortTest, ReducedMotionKeepsTheScreenStillAndReducedFlashesKeepTheOverlayFaint) {
    const auto [offset, opacity] = watchAHit();
    EXPECT_GT(offset, 0);
    EXPECT_GT(opacity, 200);
    engine::Director::shared().reset();

    game::setComfortSettings({.reduceMotion = true, .reduceFlashes = true, .readout = false});
    const auto [stillOffset, faintOpacity] = watchAHit();
    EXPECT_EQ(stillOffset, 0);
    // Reduced is not hidden: the overlay must still show, with its peak at or below the cap.
    EXPECT_GT(faintOpacity, 0);
    EXPECT_LE(faintOpacity, game::kReducedFlashOpacity);
}

} // namespace

namespace {

// The readout, asked for in the settings, shows the run's gold and the goal's progress as the run
// goes; without it the play layer has no readout at all.
TEST_F(ComfortTest, TheReadoutShowsTheRunsGoldAndTheGoalsProgress) {
    // Finds the readout by its type among the direct children of the play layer, and gives null
    // when there is none.
    auto readoutOf = [](engine::Node* play) -> game::RunReadout* {
        for (engine::Node* child : play->getChildren()) {
            if (auto* readout = dynamic_cast<game::RunReadout*>(child)) {
                return readout;
            }
        }
        return nullptr;
    };
    startStage(1);
    frames(2);
    EXPECT_EQ(readoutOf(play()), nullptr);
    engine::Director::shared().reset();

    game::setComfortSettings({.reduceMotion = false, .reduceFlashes = false, .readout = true});
    startStage(1);
    frames(2);
    // The pointer belongs to this run's layer, so it is looked up again after the director is
    // reset.
    game::RunReadout* readout = readoutOf(play());
    ASSERT_NE(readout, nullptr);
    // Twenty units of money make one gold: 97 * 20 + 5 is 1945, which shows as 97 with the
    // remainder dropped.
    player()->runMoney = 97 * 20 + 5;
    *play()->runForFixtures().goalCounter = 720;
    frames(1);
    EXPECT_EQ(readout->goldText(), "97");
    // The counter may move on during the frame just played, so the text is compared with its
    // present value and not with 720.
    EXPECT_EQ(readout->progressText(), std::to_string(*play()->run().goalCounter))
        << "the counter as it stands";
    EXPECT_GE(*play()->run().goalCounter, 720);
    EXPECT_EQ(readout->goalText(), std::to_string(play()->run().goalValue));
    engine::Director::shared().reset();

    // A gold goal counts as its board says it, in gold: "Collect 80 gold" reads 41 of 80, not the
    // jewel value of 820 of 1600.
    startStage(0);
    frames(1);
    readout = readoutOf(play());
    ASSERT_NE(readout, nullptr);
    // Pins the stage data the expected texts rest on: 1600 / 20 gives the goal of 80.
    ASSERT_EQ(play()->run().goalValue, 1600);
    // 839 is one unit short of 42 gold, so rounding to the nearest would show 42 and fail; both
    // texts must round down to 41.
    player()->runMoney = 41 * 20 + 19;
    frames(1);
    EXPECT_EQ(readout->goldText(), "41");
    EXPECT_EQ(readout->progressText(), "41");
    EXPECT_EQ(readout->goalText(), "80");
}

} // namespace
