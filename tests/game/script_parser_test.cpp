// The script parser: every verb's reading of its words, and the exact reason given for each kind of
// line it does not understand (scripts and people read these lines).

#include "game/app/script/script_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// One refused script with the error expected for it. The reason is the parser's bare text, without
// the "line N:" that the script driver puts before it in its error output.
struct BadLine {
    const char* script;
    // Counted from 1, with blank and comment lines included: in "dump\n\n# fine\nstage 99\n" the
    // bad line is 4, though it is only the second command.
    int line;
    const char* reason;
};

// Pins the full wording of each refusal, so changing a message or a limit in the parser means
// changing its row here as well.
TEST(ScriptParser, GivesTheReasonForEachBadLine) {
    // Many rows sit one step past a limit: 4294967296 is one over the largest unsigned 32-bit
    // seed, 2147483648 one over the largest int, 6000001 one over the frame limit and 24 one over
    // the last stage. The date rows are well formed but name no real day or month, so a check of
    // the shape alone would let them through.
    const BadLine cases[] = {
        {"seed\n", 1, "expected \"seed N\""},
        {"seed 1 2\n", 1, "expected \"seed N\""},
        {"seed -1\n", 1, "seed: \"-1\" is not a number from 0 to 4294967295"},
        {"seed 4294967296\n", 1, "seed: \"4294967296\" is not a number from 0 to 4294967295"},
        {"seed x\n", 1, "seed: \"x\" is not a number from 0 to 4294967295"},
        {"set a int\n", 1, "expected \"set KEY int|bool VALUE\""},
        {"set a int 2147483648\n", 1, "set: \"2147483648\" is not an int"},
        {"set a int 1.5\n", 1, "set: \"1.5\" is not an int"},
        {"set a bool maybe\n", 1, "set: \"maybe\" is not a bool (0, 1, true or false)"},
        {"set a float 2\n", 1, "set: the type must be int or bool, not \"float\""},
        {"stage\n", 1, "expected \"stage N\""},
        {"stage 24\n", 1, "stage: \"24\" is not a number from 0 to 23"},
        {"frames ten\n", 1, "frames: \"ten\" is not a number from 0 to 6000000"},
        {"frames 6000001\n", 1, "frames: \"6000001\" is not a number from 0 to 6000000"},
        {"frames\n", 1, "expected \"frames N\""},
        {"touch 1\n", 1, "expected \"touch X Y\""},
        {"release 1 2 3\n", 1, "expected \"release X Y\""},
        {"tap 10\n", 1, "expected \"tap X Y\""},
        {"tap a 2\n", 1, "tap: the point must be two numbers"},
        {"touch 1 inf\n", 1, "touch: the point must be two numbers"},
        {"key home\n", 1, "key: no key is called \"home\""},
        {"key\n", 1, "expected \"key back\" or \"key NAME\""},
        {"screenshot\n", 1, "expected \"screenshot FILE\""},
        {"launch now\n", 1, "\"launch\" takes no arguments"},
        {"background 1\n", 1, "\"background\" takes no arguments"},
        {"foreground 1\n", 1, "\"foreground\" takes no arguments"},
        {"dump now\n", 1, "\"dump\" takes no arguments"},
        {"jump\n", 1, "unknown command \"jump\""},
        {"dump\n\n# fine\nstage 99\n", 4, "stage: \"99\" is not a number from 0 to 23"},
        {"clock\n", 1, "expected \"clock YYYY-MM-DD\" or \"clock +N\""},
        {"clock 2026-02-30\n", 1,
         "clock: \"2026-02-30\" is not a date YYYY-MM-DD or a number of days +N / -N"},
        {"clock 2026-13-01\n", 1,
         "clock: \"2026-13-01\" is not a date YYYY-MM-DD or a number of days +N / -N"},
        {"clock 5\n", 1, "clock: \"5\" is not a date YYYY-MM-DD or a number of days +N / -N"},
        {"clock +\n", 1, "clock: \"+\" is not a date YYYY-MM-DD or a number of days +N / -N"},
        {"clock +1000000\n", 1, "clock: \"+1000000\" is not a date YYYY-MM-DD or a number of days +N / -N"},
    };
    for (const BadLine& bad : cases) {
        const game::ParsedScript parsed = game::parseScript(bad.script);
        // Must be an ASSERT: the next two checks read through the error, which is empty when the
        // script parsed. A failure here ends the test, so the rows after it are not tried.
        ASSERT_TRUE(parsed.error) << bad.script;
        EXPECT_EQ(parsed.error->line, bad.line) << bad.script;
        EXPECT_EQ(parsed.error->reason, bad.reason) << bad.script;
    }
}

// One line of a verb the parser reads, and one it refuses with the reason it gives.
struct VerbCase {
    // A string_view, so that the lookup below compares characters and not pointers.
    std::string_view verb;
    // Parsed as it stands, with no newline at its end, so each row also shows that the last line
    // of a script may lack one.
    const char* good;
    game::ScriptCommand::Kind kind;
    // The test puts a "dump" line before this and a newline after it.
    const char* bad;
    const char* reason;
};

// Every verb of the parser's table reads a good line into its command and refuses a bad one with
// its own words; a verb added to the table without a row here fails.
TEST(ScriptParser, EveryVerbOfTheTableReadsItsLineAndNamesWhatIsWrong) {
    using Kind = game::ScriptCommand::Kind;
    // The order of the rows does not matter, since they are looked up by verb, but each verb may
    // have only one: a second row would upset the count at the end of the test.
    const VerbCase cases[] = {
        {"seed", "seed 9", Kind::Seed, "seed", "expected \"seed N\""},
        {"set", "set a int -4", Kind::Set, "set a int", "expected \"set KEY int|bool VALUE\""},
        {"launch", "launch", Kind::Launch, "launch now", "\"launch\" takes no arguments"},
        {"stage", "stage 23", Kind::Stage, "stage 24", "stage: \"24\" is not a number from 0 to 23"},
        {"frames", "frames 0", Kind::Frames, "frames", "expected \"frames N\""},
        {"touch", "touch 1 2", Kind::Touch, "touch 1", "expected \"touch X Y\""},
        {"release", "release 3 4", Kind::Release, "release 1 2 3", "expected \"release X Y\""},
        {"tap", "tap 5.5 6", Kind::Tap, "tap a 2", "tap: the point must be two numbers"},
        {"key", "key space", Kind::Key, "key home", "key: no key is called \"home\""},
        {"background", "background", Kind::Background, "background 1", "\"background\" takes no arguments"},
        {"foreground", "foreground", Kind::Foreground, "foreground 1", "\"foreground\" takes no arguments"},
        {"dump", "dump", Kind::Dump, "dump now", "\"dump\" takes no arguments"},
        {"screenshot", "screenshot out.png", Kind::Screenshot, "screenshot", "expected \"screenshot FILE\""},
        {"clock", "clock +1", Kind::Clock, "clock", "expected \"clock YYYY-MM-DD\" or \"clock +N\""},
        {"autoplay", "autoplay on", Kind::Autoplay, "autoplay maybe",
         "expected \"autoplay on\" or \"autoplay off\""},
        {"press", "press jump", Kind::Press, "press fly",
         "expected \"press ACTION\" (jump, attack, pause, back, confirm, up, down, left, right, pill, "
         "shield)"},
        {"lift", "lift jump", Kind::Lift, "lift",
         "expected \"lift ACTION\" (jump, attack, pause, back, confirm, up, down, left, right, pill, "
         "shield)"},
    };
    for (std::string_view verb : game::scriptVerbs()) {
        SCOPED_TRACE(std::string(verb));
        const auto c = std::find_if(std::begin(cases), std::end(cases),
                                    [&](const VerbCase& row) { return row.verb == verb; });
        // Stops before c is read, as the end of the array is not a row.
        ASSERT_NE(c, std::end(cases)) << "no case for the verb";
        const game::ParsedScript good = game::parseScript(c->good);
        // The message is built only when the check fails, and then there is an error to read the
        // reason from.
        ASSERT_FALSE(good.error) << good.error->reason;
        ASSERT_EQ(good.commands.size(), 1u);
        EXPECT_EQ(good.commands[0].kind, c->kind);
        const game::ParsedScript bad = game::parseScript(std::string("dump\n") + c->bad + "\n");
        ASSERT_TRUE(bad.error);
        EXPECT_EQ(bad.error->line, 2);
        EXPECT_EQ(bad.error->reason, c->reason);
    }
    // The loop finds verbs without a row, and this count finds rows without a verb. Both are
    // needed to keep the table and the cases in step.
    EXPECT_EQ(game::scriptVerbs().size(), std::size(cases)) << "a case for a verb the parser does not have";
}

// Covers both forms of the argument: a date sets the day, a signed number moves it. 2024-02-29
// exists only in a leap year, so it must be accepted where 2026-02-30 above is refused.
TEST(ScriptParser, ReadsTheClock) {
    const game::ParsedScript parsed = game::parseScript("clock 2024-02-29\nclock +3\nclock -400\n");
    ASSERT_FALSE(parsed.error) << parsed.error->reason;
    ASSERT_EQ(parsed.commands.size(), 3u);
    using Kind = game::ScriptCommand::Kind;
    for (const game::ScriptCommand& command : parsed.commands) {
        EXPECT_EQ(command.kind, Kind::Clock);
    }
    EXPECT_FALSE(parsed.commands[0].clockMovesDays);
    // The parentheses around the date are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    EXPECT_EQ(parsed.commands[0].date, (game::LocalDate{2024, 2, 29}));
    EXPECT_TRUE(parsed.commands[1].clockMovesDays);
    EXPECT_EQ(parsed.commands[1].number, 3);
    // The sign stays in the number, so moving back needs no flag of its own.
    EXPECT_EQ(parsed.commands[2].number, -400);
}

TEST(ScriptParser, ReadsNumbersAndPointsOfEveryVerb) {
    // Six good lines at the edges of their ranges, then a bad one, so a single parse shows both
    // the values read and what is left after an error.
    const game::ParsedScript parsed =
        game::parseScript("seed 4294967295\nstage 0\nframes 6000000\ntouch -1.5 2e2\nset k int -2147483648\n"
                          "set f bool false\nscreenshot a b.png\n");
    // A screenshot takes one word: the file name cannot hold a space.
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->line, 7);
    // The commands read before the bad line stay in the result, so a caller has to check the error
    // before running them; a filled list does not mean the script is good.
    ASSERT_EQ(parsed.commands.size(), 6u);
    // Above the largest 32-bit int, so the field must be wider than that to hold every seed.
    EXPECT_EQ(parsed.commands[0].number, 4294967295LL);
    EXPECT_EQ(parsed.commands[1].number, 0);
    EXPECT_EQ(parsed.commands[2].number, 6000000);
    // The exponent form is read too, 2e2 as 200. Both coordinates are exact as floats, so
    // comparing for equality is sound.
    EXPECT_EQ(parsed.commands[3].point, engine::Vec2(-1.5f, 200));
    // The lowest int is accepted, while one past the highest is refused in the table of bad lines.
    EXPECT_EQ(parsed.commands[4].number, -2147483648LL);
    EXPECT_FALSE(parsed.commands[4].isBool);
    EXPECT_EQ(parsed.commands[4].text, "k");
    // A bool shares the number field with the ints, false as 0, so only this flag tells "bool
    // false" from "int 0".
    EXPECT_TRUE(parsed.commands[5].isBool);
    EXPECT_EQ(parsed.commands[5].number, 0);
}

} // namespace
