/*
 * Feeds argument lists to parseCommandLine and checks the two halves of its result, an optional
 * command line and an error text. Good arguments must fill the first; bad ones must leave it empty
 * and give the reason in a single line. The hand-written cases pin down defaults, values and
 * wording. The last test instead asks the reader for its own option names, so an option added
 * there is checked against the usage text and the parser without a new case here, unless it needs
 * a value of a special form.
 */
#include "game/app/command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using game::CommandLine;
using game::parseCommandLine;

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    auto result = parseCommandLine({});
    // Stops the test here when parsing failed, since the next line dereferences the optional.
    ASSERT_TRUE(result.commandLine) << result.error;
    const CommandLine& line = *result.commandLine;
    EXPECT_TRUE(line.resourceOverlays.empty());
    EXPECT_EQ(line.windowWidth, 800);
    EXPECT_EQ(line.windowHeight, 480);
    // Unset is not the same as exact: it tells the caller that no choice was made on the command
    // line.
    EXPECT_FALSE(line.fit) << "the settings file decides";
    EXPECT_EQ(line.renderer, engine::RendererKind::Automatic);
    EXPECT_FALSE(line.musicVolume || line.effectsVolume || line.reduceMotion || line.reduceFlashes ||
                 line.readout);
    EXPECT_TRUE(line.recordFile.empty() && line.replayFile.empty() && line.settingsFile.empty());
    EXPECT_FALSE(line.mute || line.headless || line.fullscreen || line.showHelp || line.showVersion ||
                 line.verbose);
    EXPECT_FALSE(line.stage || line.seed);
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // One long list also shows that an option in the two-argument spelling uses up exactly the
    // next argument: \"letterbox\" goes to --fit, and reading resumes at --renderer=software
    // instead of refusing the word as unknown.
    auto result = parseCommandLine({"--resources",
                                    "mods/a",
                                    "--resources=mods/b",
                                    "--save-dir",
                                    "/tmp/s",
                                    "--window=1024x600",
                                    "--fullscreen",
                                    "--fit",
                                    "letterbox",
                                    "--renderer=software",
                                    "--mute",
                                    "--stage",
                                    "23",
                                    "--headless",
                                    "--script",
                                    "run.txt",
                                    "--seed=42",
                                    "--version",
                                    "--verbose",
                                    "--settings",
                                    "s.txt",
                                    "--music-volume=0",
                                    "--effects-volume",
                                    "100",
                                    "--reduce-motion",
                                    "--reduce-flashes",
                                    "--readout",
                                    "--record",
                                    "r.jdr",
                                    "--replay=p.jdr"});
    ASSERT_TRUE(result.commandLine) << result.error;
    const CommandLine& line = *result.commandLine;
    // Given twice, once in each spelling: both folders are kept, in the order they were given.
    EXPECT_EQ(line.resourceOverlays, (std::vector<std::string>{"mods/a", "mods/b"}));
    EXPECT_EQ(line.saveDir, "/tmp/s");
    EXPECT_EQ(line.windowWidth, 1024);
    EXPECT_EQ(line.windowHeight, 600);
    EXPECT_TRUE(line.fullscreen && line.mute && line.headless && line.showVersion && line.verbose);
    EXPECT_EQ(line.fit, engine::FitPolicy::Letterbox);
    EXPECT_EQ(line.renderer, engine::RendererKind::Software);
    // The highest stage accepted; the table of bad cases below has 24 refused.
    EXPECT_EQ(line.stage, 23);
    EXPECT_EQ(line.scriptFile, "run.txt");
    EXPECT_EQ(line.seed, 42u);
    EXPECT_EQ(line.settingsFile, "s.txt");
    // The two volumes take the two ends of their range, 0 and 100, both of which are allowed.
    EXPECT_EQ(line.musicVolume, 0);
    EXPECT_EQ(line.effectsVolume, 100);
    EXPECT_TRUE(line.reduceMotion && line.reduceFlashes && line.readout);
    EXPECT_EQ(line.recordFile, "r.jdr");
    EXPECT_EQ(line.replayFile, "p.jdr");
    // The list above can show one word per option, so further choices are parsed in calls of their
    // own.
    EXPECT_EQ(parseCommandLine({"--fit", "integer"}).commandLine->fit, engine::FitPolicy::Integer);
    EXPECT_EQ(parseCommandLine({"--renderer", "accelerated"}).commandLine->renderer,
              engine::RendererKind::Accelerated);
}

struct BadCase {
    std::vector<std::string> arguments;
    // Only a part of the error, so the wording around it can change without breaking the row.
    const char* reasonFragment;
};

class BadCommandLines : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, AreRefusedWithOneLineSayingWhy) {
    auto result = parseCommandLine(GetParam().arguments);
    EXPECT_FALSE(result.commandLine);
    EXPECT_NE(result.error.find(GetParam().reasonFragment), std::string::npos) << result.error;
    // The reason must fit on one line, so a line break anywhere in it fails the row.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
}

// The rows cover the ways an argument can be wrong: a name the reader does not know, a value that
// is absent, empty, malformed or out of range, and a value given to a flag. A value that starts
// with a dash is still taken as the value: \"--stage\", \"-1\" is refused for its range, not for
// lacking a value. \"3a\" shows that a number followed by other characters is not cut down to 3.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLines,
    testing::Values(BadCase{{"--frobnicate"}, "unknown argument \"--frobnicate\""},
                    BadCase{{"level3"}, "unknown argument"}, BadCase{{"--window", "800"}, "--window wants"},
                    BadCase{{"--window", "0x480"}, "--window wants"},
                    BadCase{{"--fit", "stretch"}, "--fit wants exact, letterbox or integer"},
                    BadCase{{"--renderer", "opengl"}, "--renderer wants auto, software or accelerated"},
                    BadCase{{"--music-volume", "101"}, "from 0 to 100"},
                    BadCase{{"--effects-volume", "-1"}, "from 0 to 100"},
                    BadCase{{"--record"}, "--record wants"}, BadCase{{"--replay="}, "--replay wants a file"},
                    BadCase{{"--readout=1"}, "takes no value"}, BadCase{{"--stage", "24"}, "from 0 to 23"},
                    BadCase{{"--stage", "-1"}, "from 0 to 23"}, BadCase{{"--stage", "3a"}, "--stage wants"},
                    BadCase{{"--seed", "-5"}, "--seed wants"},
                    BadCase{{"--save-dir"}, "--save-dir wants a value"},
                    BadCase{{"--resources="}, "--resources wants a folder"},
                    BadCase{{"--mute=yes"}, "--mute takes no value"}));

// Every option of the reader's tables is in the usage text and is read: a flag alone, an option
// with a value in both spellings (a value every option takes).
TEST(CommandLine, UsageNamesEveryOptionTheReaderTakes) {
    const std::string usage = game::usageText();
    // The argument picks the table: false gives the flags, true the options that need a value.
    const std::vector<std::string> flags = game::optionNames(false);
    const std::vector<std::string> valued = game::optionNames(true);
    // An empty list would let the loops below pass without having checked a thing.
    ASSERT_FALSE(flags.empty());
    ASSERT_FALSE(valued.empty());
    for (const std::string& flag : flags) {
        SCOPED_TRACE(flag);
        EXPECT_NE(usage.find(flag), std::string::npos);
        EXPECT_TRUE(game::parseCommandLine({flag}).commandLine.has_value());
    }
    for (const std::string& option : valued) {
        SCOPED_TRACE(option);
        EXPECT_NE(usage.find(option), std::string::npos);
        // A value each option takes; the rest take a number, a file or a folder, for which "1" does.
        const std::map<std::string, std::string> wordValues = {
            {"--window", "800x480"}, {"--fit", "exact"}, {"--renderer", "software"}, {"--pace", "big"}};
        // An option that is not in the map gets \"1\", which lies within the ranges of --stage and
        // the volumes and also does as a name. A new option that accepts only certain words needs
        // an entry in the map, or its \"1\" is refused and this test fails.
        const auto word = wordValues.find(option);
        const std::string value = word != wordValues.end() ? word->second : "1";
        // The message parses the same arguments again to get the error text, which the check
        // itself does not keep.
        EXPECT_TRUE(game::parseCommandLine({option, value}).commandLine.has_value())
            << game::parseCommandLine({option, value}).error;
        // The same value once more in the joined spelling, for example --window=800x480.
        EXPECT_TRUE(game::parseCommandLine({option + "=" + value}).commandLine.has_value());
    }
}

} // namespace
