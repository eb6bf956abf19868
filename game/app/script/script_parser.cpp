#include "game/app/script/script_command.h"

#include "game/play/stage_tasks.h"

#include "engine/platform/input_action.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {
namespace {

// The longest run a single `frames` line may ask for: a little over 27 hours of play, far beyond
// any test, small enough that a typo cannot keep the driver busy for ever.
constexpr long long kMaxFramesPerLine = 6'000'000;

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
        if (at > start) {
            words.push_back(line.substr(start, at - start));
        }
    }
    return words;
}

std::optional<long long> parseInteger(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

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

// Reads the words of one line into `command`; returns the reason when they make no sense.
std::string readCommand(const std::vector<std::string_view>& words, ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    const std::string_view verb = words[0];
    const std::size_t arguments = words.size() - 1;
    auto expectArguments = [&](std::size_t count, const char* usage) -> std::string {
        return arguments == count ? std::string() : std::string("expected \"") + usage + "\"";
    };

    if (verb == "seed") {
        if (auto problem = expectArguments(1, "seed N"); !problem.empty()) {
            return problem;
        }
        const auto seed = parseInteger(words[1]);
        if (!seed || *seed < 0 || *seed > std::numeric_limits<unsigned>::max()) {
            return "seed: \"" + std::string(words[1]) + "\" is not a number from 0 to 4294967295";
        }
        command.kind = Kind::Seed;
        command.number = *seed;
        return {};
    }
    if (verb == "set") {
        if (auto problem = expectArguments(3, "set KEY int|bool VALUE"); !problem.empty()) {
            return problem;
        }
        command.kind = Kind::Set;
        command.text = std::string(words[1]);
        if (words[2] == "int") {
            const auto value = parseInteger(words[3]);
            if (!value || *value < std::numeric_limits<int>::min() ||
                *value > std::numeric_limits<int>::max()) {
                return "set: \"" + std::string(words[3]) + "\" is not an int";
            }
            command.number = *value;
            return {};
        }
        if (words[2] == "bool") {
            const auto value = parseBool(words[3]);
            if (!value) {
                return "set: \"" + std::string(words[3]) + "\" is not a bool (0, 1, true or false)";
            }
            command.isBool = true;
            command.number = *value;
            return {};
        }
        return "set: the type must be int or bool, not \"" + std::string(words[2]) + "\"";
    }
    if (verb == "stage" || verb == "frames") {
        const bool stage = verb == "stage";
        if (auto problem = expectArguments(1, stage ? "stage N" : "frames N"); !problem.empty()) {
            return problem;
        }
        const auto number = parseInteger(words[1]);
        const long long highest = stage ? kStageTaskCount - 1 : kMaxFramesPerLine;
        if (!number || *number < 0 || *number > highest) {
            return std::string(verb) + ": \"" + std::string(words[1]) + "\" is not a number from 0 to " +
                   std::to_string(highest);
        }
        command.kind = stage ? Kind::Stage : Kind::Frames;
        command.number = *number;
        return {};
    }
    if (verb == "touch" || verb == "release" || verb == "tap") {
        const std::string usage = std::string(verb) + " X Y";
        if (auto problem = expectArguments(2, usage.c_str()); !problem.empty()) {
            return problem;
        }
        const auto x = parseCoordinate(words[1]);
        const auto y = parseCoordinate(words[2]);
        if (!x || !y) {
            return std::string(verb) + ": the point must be two numbers";
        }
        command.kind = verb == "touch" ? Kind::Touch : verb == "release" ? Kind::Release : Kind::Tap;
        command.point = {*x, *y};
        return {};
    }
    if (verb == "key") {
        if (arguments != 1 || words[1] != "back") {
            return "expected \"key back\"";
        }
        command.kind = Kind::KeyBack;
        return {};
    }
    if (verb == "press" || verb == "lift") {
        if (arguments != 1 || !engine::inputActionFromName(words[1])) {
            return std::string("expected \"") + std::string(verb) +
                   " ACTION\" (jump, attack, pause, back, confirm, up, down, left, right, pill, shield)";
        }
        command.kind = verb == "press" ? Kind::Press : Kind::Lift;
        command.text = std::string(words[1]);
        return {};
    }
    if (verb == "screenshot") {
        if (auto problem = expectArguments(1, "screenshot FILE"); !problem.empty()) {
            return problem;
        }
        command.kind = Kind::Screenshot;
        command.text = std::string(words[1]);
        return {};
    }
    struct Bare {
        const char* verb;
        Kind kind;
    };
    for (const Bare bare : {Bare{"launch", Kind::Launch}, Bare{"background", Kind::Background},
                            Bare{"foreground", Kind::Foreground}, Bare{"dump", Kind::Dump}}) {
        if (verb == bare.verb) {
            if (arguments != 0) {
                return std::string("\"") + bare.verb + "\" takes no arguments";
            }
            command.kind = bare.kind;
            return {};
        }
    }
    return "unknown command \"" + std::string(verb) + "\"";
}

} // namespace

ParsedScript parseScript(std::string_view text) {
    ParsedScript parsed;
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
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
