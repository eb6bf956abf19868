/*
 * Turns the text of a script into a list of commands, without running anything. parseScript cuts
 * the text into lines, drops what follows a `#`, splits the rest into words and hands them to
 * readCommand, which finds the first word in the kVerbs table and calls that row's reader. A
 * reader checks its arguments, fills in the command and returns an empty string, or returns the
 * reason the line makes no sense. The first such reason ends the parse and is reported with its
 * line number. Ranges are checked here because ScriptSession later narrows the numbers without
 * looking again.
 */
#include "game/app/script/script_command.h"

#include "game/core/game_actions.h"
#include "game/data/stage_tasks.h"

#include "engine/platform/input_action.h"
#include "engine/platform/input_code.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {
namespace {

// The longest run a single `frames` line may ask for: a little over 27 hours of play, far beyond
// any test, small enough that a typo cannot keep the driver busy for ever.
constexpr long long kMaxFramesPerLine = 6'000'000;

// The words are views into the script's text, so they live only as long as it does, and readers
// copy what a command keeps. A carriage return counts as a blank, so files with Windows line ends
// read the same. There is no quoting: a file name with a space becomes two words and fails the
// argument count.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) {
            ++at;
        }
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
            ++at;
        }
        // Blanks at the end of a line leave nothing after them; without this check they would add
        // an empty word, and a line of blanks would no longer count as empty.
        if (at > start) {
            words.push_back(line.substr(start, at - start));
        }
    }
    return words;
}

// The whole word must be the number: "12x" stops early at the x and is refused, as are an empty
// word and a value too large for long long. A leading minus is read, a leading plus is not.
std::optional<long long> parseInteger(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// from_chars also accepts "inf" and "nan", which are no place on the screen, hence the finite
// check. Negative coordinates pass.
std::optional<float> parseCoordinate(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> parseBool(std::string_view text) {
    if (text == "1" || text == "true") {
        return 1;
    }
    if (text == "0" || text == "false") {
        return 0;
    }
    return std::nullopt;
}

// The days a single `clock +N` may move: some 270 years either way, far beyond any test.
constexpr long long kMaxClockMoveDays = 99'999;
constexpr int kLatestClockYear = 9999;

using Words = std::vector<std::string_view>;
using Kind = ScriptCommand::Kind;

// One verb's reader: fills `command` from the words of its line (the verb first) and returns the
// reason when they make no sense.
using VerbReader = std::string (*)(const Words& words, ScriptCommand& command);

// Needs at least the verb in `words`, or the subtraction wraps round to a huge count; parseScript
// skips lines without words before any reader is called.
std::size_t argumentCount(const Words& words) {
    return words.size() - 1;
}

std::string expectArguments(const Words& words, std::size_t count, const std::string& usage) {
    return argumentCount(words) == count ? std::string() : "expected \"" + usage + "\"";
}

std::string quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

std::string readSeed(const Words& words, ScriptCommand& command) {
    if (auto problem = expectArguments(words, 1, "seed N"); !problem.empty()) {
        return problem;
    }
    const auto seed = parseInteger(words[1]);
    // The value is compared as a long long, so -1 and 4294967296 are refused here instead of
    // wrapping when the session casts the number to unsigned.
    if (!seed || *seed < 0 || *seed > std::numeric_limits<unsigned>::max()) {
        return "seed: " + quoted(words[1]) + " is not a number from 0 to 4294967295";
    }
    command.kind = Kind::Seed;
    command.number = *seed;
    return {};
}

std::string readSet(const Words& words, ScriptCommand& command) {
    if (auto problem = expectArguments(words, 3, "set KEY int|bool VALUE"); !problem.empty()) {
        return problem;
    }
    // Kind and key are stored before the value is checked, so a refused line leaves a half-filled
    // command; parseScript returns without adding it to the list.
    command.kind = Kind::Set;
    command.text = std::string(words[1]);
    if (words[2] == "int") {
        const auto value = parseInteger(words[3]);
        if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
            return "set: " + quoted(words[3]) + " is not an int";
        }
        command.number = *value;
        return {};
    }
    if (words[2] == "bool") {
        const auto value = parseBool(words[3]);
        if (!value) {
            return "set: " + quoted(words[3]) + " is not a bool (0, 1, true or false)";
        }
        command.isBool = true;
        command.number = *value;
        return {};
    }
    return "set: the type must be int or bool, not " + quoted(words[2]);
}

// `stage N` and `frames N`: one number from 0 to `highest`.
template <Kind kind, long long highest> std::string readCount(const Words& words, ScriptCommand& command) {
    // One template serves several verbs, so the messages take the name from the line itself. Kind
    // and limit are template arguments because the table holds plain function pointers, which
    // could not carry them.
    const std::string verb(words[0]);
    if (auto problem = expectArguments(words, 1, verb + " N"); !problem.empty()) {
        return problem;
    }
    const auto number = parseInteger(words[1]);
    if (!number || *number < 0 || *number > highest) {
        return verb + ": " + quoted(words[1]) + " is not a number from 0 to " + std::to_string(highest);
    }
    command.kind = kind;
    command.number = *number;
    return {};
}

// `touch X Y`, `release X Y`, `tap X Y`: a design point.
template <Kind kind> std::string readPoint(const Words& words, ScriptCommand& command) {
    const std::string verb(words[0]);
    if (auto problem = expectArguments(words, 2, verb + " X Y"); !problem.empty()) {
        return problem;
    }
    const auto x = parseCoordinate(words[1]);
    const auto y = parseCoordinate(words[2]);
    // This tests whether a number was read, not its value, so a coordinate of 0 is accepted.
    if (!x || !y) {
        return verb + ": the point must be two numbers";
    }
    command.kind = kind;
    command.point = {*x, *y};
    return {};
}

std::string readKey(const Words& words, ScriptCommand& command) {
    if (argumentCount(words) != 1) {
        return "expected \"key back\" or \"key NAME\"";
    }
    // Tested before the key names, as `back` has a kind of its own: the session sends that action
    // down and up at once, while a named key stays down until the next frame has passed.
    if (words[1] == "back") {
        command.kind = Kind::KeyBack;
        return {};
    }
    if (!engine::keyNamed(words[1])) {
        return "key: no key is called " + quoted(words[1]);
    }
    command.kind = Kind::Key;
    command.text = std::string(words[1]);
    return {};
}

// "press ACTION" and "lift ACTION": an action of the controller, as a key or a pad button gives it.
template <Kind kind> std::string readAction(const Words& words, ScriptCommand& command) {
    if (argumentCount(words) != 1 || !actionFromName(words[1])) {
        // The list of names is plain text, so it has to be kept in step with actionFromName by
        // hand.
        return "expected " + quoted(std::string(words[0]) + " ACTION") +
               " (jump, attack, pause, back, confirm, up, down, left, right, pill, shield)";
    }
    command.kind = kind;
    command.text = std::string(words[1]);
    return {};
}

std::string readScreenshot(const Words& words, ScriptCommand& command) {
    if (auto problem = expectArguments(words, 1, "screenshot FILE"); !problem.empty()) {
        return problem;
    }
    command.kind = Kind::Screenshot;
    command.text = std::string(words[1]);
    return {};
}

// A verb with no arguments.
template <Kind kind> std::string readBare(const Words& words, ScriptCommand& command) {
    if (argumentCount(words) != 0) {
        return quoted(words[0]) + " takes no arguments";
    }
    command.kind = kind;
    return {};
}

// YYYY-MM-DD, a day that exists.
std::optional<LocalDate> parseDate(std::string_view text) {
    // The fixed length and dashes keep the substr calls below in range. A sign inside a part, as
    // in "2024--1-05", parses as month -1 and falls to the range check.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    const auto year = parseInteger(text.substr(0, 4));
    const auto month = parseInteger(text.substr(5, 2));
    const auto day = parseInteger(text.substr(8, 2));
    if (!year || !month || !day || *year < 1 || *year > kLatestClockYear || *month < 1 || *month > 12 ||
        *day < 1) {
        return std::nullopt;
    }
    const LocalDate date{static_cast<int>(*year), static_cast<int>(*month), static_cast<int>(*day)};
    // A day past the end of its month (30 February) comes back as another date.
    const LocalDate same = date.plusDays(0);
    // Comparing with the round trip leaves month lengths and leap years to LocalDate, so no table
    // of days is needed here.
    if (!(same == date)) {
        return std::nullopt;
    }
    return date;
}

// `clock YYYY-MM-DD` sets the game's date; `clock +N` / `clock -N` moves it by N days.
std::string readAutoplay(const Words& words, ScriptCommand& command) {
    if (argumentCount(words) != 1 || (words[1] != "on" && words[1] != "off")) {
        return "expected \"autoplay on\" or \"autoplay off\"";
    }
    command.kind = Kind::Autoplay;
    command.number = words[1] == "on" ? 1 : 0;
    return {};
}

std::string readClock(const Words& words, ScriptCommand& command) {
    if (argumentCount(words) != 1) {
        return "expected \"clock YYYY-MM-DD\" or \"clock +N\"";
    }
    const std::string_view word = words[1];
    command.kind = Kind::Clock;
    // A leading sign chooses the move, anything else is tried as a date; a failure in either
    // branch falls through to the shared message. clockMovesDays tells the session whether to use
    // `number` or `date`.
    if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
        // parseInteger refuses a plus, so it is cut off, while a minus stays as part of the
        // number: "+3" is read from "3" and "-3" as it stands.
        const auto days = parseInteger(word.substr(word[0] == '+' ? 1 : 0));
        if (days && *days >= -kMaxClockMoveDays && *days <= kMaxClockMoveDays && word.size() > 1) {
            command.clockMovesDays = true;
            command.number = *days;
            return {};
        }
    } else if (const auto date = parseDate(word)) {
        command.date = *date;
        return {};
    }
    return "clock: " + quoted(word) + " is not a date YYYY-MM-DD or a number of days +N / -N";
}

struct Verb {
    std::string_view name;
    VerbReader read;
};

// Every command a script may use. To add one: a Kind in script_command.h, a reader here, a row
// below, and its case in ScriptSession::run.
constexpr Verb kVerbs[] = {
    {"seed", readSeed},
    {"set", readSet},
    {"launch", readBare<Kind::Launch>},
    {"stage", readCount<Kind::Stage, kStageTaskCount - 1>},
    {"frames", readCount<Kind::Frames, kMaxFramesPerLine>},
    {"touch", readPoint<Kind::Touch>},
    {"release", readPoint<Kind::Release>},
    {"tap", readPoint<Kind::Tap>},
    {"key", readKey},
    {"background", readBare<Kind::Background>},
    {"foreground", readBare<Kind::Foreground>},
    {"dump", readBare<Kind::Dump>},
    {"screenshot", readScreenshot},
    {"clock", readClock},
    {"autoplay", readAutoplay},
    {"press", readAction<Kind::Press>},
    {"lift", readAction<Kind::Lift>},
};

// Reads the words of one line into `command`; returns the reason when they make no sense.
std::string readCommand(const Words& words, ScriptCommand& command) {
    // Names must match exactly, case included.
    for (const Verb& verb : kVerbs) {
        if (words[0] == verb.name) {
            return verb.read(words, command);
        }
    }
    return "unknown command " + quoted(words[0]);
}

} // namespace

// The views point at the string literals of the table, so they stay valid after the returned list
// is gone.
std::vector<std::string_view> scriptVerbs() {
    std::vector<std::string_view> names;
    for (const Verb& verb : kVerbs) {
        names.push_back(verb.name);
    }
    return names;
}

// On an error the commands read before the bad line stay in the result, so a caller must look at
// `error` before running them.
ParsedScript parseScript(std::string_view text) {
    ParsedScript parsed;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        // Without a further newline, find gives npos and min turns it into the end of the text.
        // For "a\nb" the lines end at 1 and 3, `at` becomes 2 and then 4, and the loop stops.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before empty and comment lines are skipped, so the numbers in messages match
        // those of an editor.
        ++lineNumber;
        // A `#` cuts the line even inside a word: `screenshot a#b.png` asks for a file called "a".
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        // A new command for each line matters: readers set only the fields they use, and the
        // others must keep their defaults, not the previous line's values.
        ScriptCommand command;
        command.line = lineNumber;
        if (std::string reason = readCommand(words, command); !reason.empty()) {
            parsed.error = ScriptError{lineNumber, std::move(reason)};
            return parsed;
        }
        parsed.commands.push_back(std::move(command));
    }
    return parsed;
}

} // namespace game
