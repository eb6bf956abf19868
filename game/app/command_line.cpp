/*
 * Turns the desktop program's arguments into a filled CommandLine or into one line of error text.
 * parseCommandLine walks the arguments once and looks each name up first in a table of options
 * with values, then in a table of flags. A value option's reader checks the text and stores the
 * result in the CommandLine being built; the first error ends the walk, and the partly filled
 * command line is dropped. optionNames lists the same two tables, while usageText is written by
 * hand beside them. Options are checked one at a time, not against each other.
 */
#include "game/app/command_line.h"

#include "game/data/stage_tasks.h"

#include "engine/platform/platform.h"

#include <charconv>
#include <functional>
#include <map>
#include <string_view>

namespace game {
namespace {

// Accepts the text when the number fills it from first to last character. from_chars skips no
// leading spaces and takes no plus sign, and it stops quietly at the first foreign character, so
// the end pointer must be compared too: "12x" parses 12 but ends one character early and is
// refused. A number too large for the type comes back as an error code, not as a wrapped value.
template <class Number> std::optional<Number> wholeNumber(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads the value of one option into the command line; an error text when the value is wrong.
using ValueReader = std::function<std::optional<std::string>(CommandLine&, const std::string&)>;

// Both sides are stored together after the whole text has parsed, so a bad size never leaves a new
// width beside an old height.
std::optional<std::string> readWindow(CommandLine& line, const std::string& value) {
    std::optional<engine::Size> size = engine::parseWindowSize(value);
    if (!size) {
        return "--window wants WIDTHxHEIGHT (such as 800x480), not \"" + value + "\"";
    }
    line.windowWidth = static_cast<int>(size->width);
    line.windowHeight = static_cast<int>(size->height);
    return std::nullopt;
}

// Leaves the option set, which is how a fit given here differs from no fit given at all; in the
// latter case the settings file decides.
std::optional<std::string> readFit(CommandLine& line, const std::string& value) {
    std::optional<engine::FitPolicy> fit = engine::parseFitPolicy(value);
    if (!fit) {
        return "--fit wants exact, letterbox or integer, not \"" + value + "\"";
    }
    line.fit = *fit;
    return std::nullopt;
}

// Unlike the fit, the renderer is a plain value with a default, so giving "auto" and giving
// nothing end up the same.
std::optional<std::string> readRenderer(CommandLine& line, const std::string& value) {
    std::optional<engine::RendererKind> renderer = engine::parseRendererKind(value);
    if (!renderer) {
        return "--renderer wants auto, software or accelerated, not \"" + value + "\"";
    }
    line.renderer = *renderer;
    return std::nullopt;
}

// The stage is an index counted from 0, so kStageTaskCount itself is already out of range. The
// limit in the message is computed from the same constant as the check, and the two cannot drift
// apart.
std::optional<std::string> readStage(CommandLine& line, const std::string& value) {
    std::optional<int> stage = wholeNumber<int>(value);
    if (!stage || *stage < 0 || *stage >= kStageTaskCount) {
        return "--stage wants a stage index from 0 to " + std::to_string(kStageTaskCount - 1) + ", not \"" +
               value + "\"";
    }
    line.stage = *stage;
    return std::nullopt;
}

// Parsing as unsigned makes from_chars refuse a minus sign, so "-1" is an error and does not wrap
// to the largest seed. With a 32-bit unsigned, 4294967295 is accepted and 4294967296 overflows and
// is refused.
std::optional<std::string> readSeed(CommandLine& line, const std::string& value) {
    std::optional<unsigned> seed = wholeNumber<unsigned>(value);
    if (!seed) {
        return "--seed wants a whole number from 0 to 4294967295, not \"" + value + "\"";
    }
    line.seed = *seed;
    return std::nullopt;
}

// Shared by both volume options: the caller passes the field to fill and the option's name for the
// message. The field stays unset unless the option is given, so 0 is a real choice of silence and
// not a sign of absence.
std::optional<std::string> readVolume(std::optional<int>& into, const char* option,
                                      const std::string& value) {
    std::optional<int> volume = wholeNumber<int>(value);
    if (!volume || *volume < 0 || *volume > 100) {
        return std::string(option) + " wants a whole number from 0 to 100, not \"" + value + "\"";
    }
    into = *volume;
    return std::nullopt;
}

// An empty path is refused because an empty string in the command line means the option was not
// given. It can arrive as "--record=" or as an empty quoted argument.
std::optional<std::string> readFile(std::string& into, const char* option, const std::string& value) {
    if (value.empty()) {
        return std::string(option) + " wants a file";
    }
    into = value;
    return std::nullopt;
}

// Same rule as readFile, with a message that asks for a folder.
std::optional<std::string> readFolder(std::string& into, const char* option, const std::string& value) {
    if (value.empty()) {
        return std::string(option) + " wants a folder";
    }
    into = value;
    return std::nullopt;
}

// The table is built on the first call and kept for the life of the program. std::less<> lets it
// be searched with a string_view without building a string first. Being a map, it also gives
// optionNames its names in sorted order. A new option needs an entry here and a line in usageText.
const std::map<std::string, ValueReader, std::less<>>& valueOptions() {
    static const std::map<std::string, ValueReader, std::less<>> options = {
        {"--resources",
         [](CommandLine& line, const std::string& value) -> std::optional<std::string> {
             // Read into a local first, so that a refused value adds no empty entry to the
             // overlays.
             std::string folder;
             if (auto error = readFolder(folder, "--resources", value)) {
                 return error;
             }
             // Appended, not assigned: each repeat adds a folder and the order given is the search
             // order. The other value options overwrite, so their last use wins.
             line.resourceOverlays.push_back(folder);
             return std::nullopt;
         }},
        {"--save-dir",
         [](CommandLine& line, const std::string& value) {
             return readFolder(line.saveDir, "--save-dir", value);
         }},
        {"--window", readWindow},
        {"--fit", readFit},
        {"--renderer", readRenderer},
        {"--stage", readStage},
        {"--script",
         [](CommandLine& line, const std::string& value) -> std::optional<std::string> {
             if (value.empty()) {
                 return "--script wants a file";
             }
             line.scriptFile = value;
             return std::nullopt;
         }},
        {"--seed", readSeed},
        {"--settings",
         [](CommandLine& line, const std::string& value) {
             return readFile(line.settingsFile, "--settings", value);
         }},
        {"--record", [](CommandLine& line,
                        const std::string& value) { return readFile(line.recordFile, "--record", value); }},
        {"--replay", [](CommandLine& line,
                        const std::string& value) { return readFile(line.replayFile, "--replay", value); }},
        {"--try-segment",
         [](CommandLine& line, const std::string& value) -> std::optional<std::string> {
             if (value.empty()) {
                 return "--try-segment wants a segment file or a segment's name";
             }
             // The text may be a file or a segment's name; which of the two it is gets decided
             // later, not here.
             line.trySegment = value;
             return std::nullopt;
         }},
        {"--pace",
         [](CommandLine& line, const std::string& value) -> std::optional<std::string> {
             std::optional<TrialPace> pace = parseTrialPace(value);
             if (!pace) {
                 return "--pace wants running, big or flight, not \"" + value + "\"";
             }
             line.pace = *pace;
             return std::nullopt;
         }},
        {"--music-volume",
         [](CommandLine& line, const std::string& value) {
             return readVolume(line.musicVolume, "--music-volume", value);
         }},
        {"--effects-volume",
         [](CommandLine& line, const std::string& value) {
             return readVolume(line.effectsVolume, "--effects-volume", value);
         }},
    };
    return options;
}

// Options that take no value, and what each switches on.
const std::map<std::string, bool CommandLine::*, std::less<>>& flagOptions() {
    static const std::map<std::string, bool CommandLine::*, std::less<>> options = {
        {"--fullscreen", &CommandLine::fullscreen},
        {"--mute", &CommandLine::mute},
        {"--verbose", &CommandLine::verbose},
        {"--autoplay", &CommandLine::autoplay},
        {"--headless", &CommandLine::headless},
        {"--reduce-motion", &CommandLine::reduceMotion},
        {"--reduce-flashes", &CommandLine::reduceFlashes},
        {"--readout", &CommandLine::readout},
        {"--version", &CommandLine::showVersion},
        {"--help", &CommandLine::showHelp},
        {"-h", &CommandLine::showHelp},
    };
    return options;
}

// Whether the name is a flag; when it is, it is switched on.
bool readFlag(CommandLine& line, std::string_view name) {
    auto flag = flagOptions().find(name);
    if (flag == flagOptions().end()) {
        return false;
    }
    // The table holds a pointer to a member of CommandLine, so one line serves every flag and "-h"
    // can share its field with "--help".
    line.*(flag->second) = true;
    return true;
}

// Leaves the command line unset, so a caller can tell success from failure by that field alone.
CommandLineResult failure(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

} // namespace

std::vector<std::string> optionNames(bool withValues) {
    std::vector<std::string> names;
    if (withValues) {
        for (const auto& option : valueOptions()) {
            names.push_back(option.first);
        }
    } else {
        for (const auto& option : flagOptions()) {
            names.push_back(option.first);
        }
    }
    return names;
}

// Starts from the defaults of CommandLine, so an empty list of arguments succeeds and returns them
// unchanged.
CommandLineResult parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Splits at the first equals sign: "--fit=exact" has it at 5, which gives the name "--fit"
        // and the value "exact". A later sign stays in the value, so "--script=a=b" names the file
        // "a=b". Without a sign, find returns npos and substr takes the whole argument as the
        // name.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        auto reader = valueOptions().find(name);
        if (reader == valueOptions().end()) {
            if (equals == std::string::npos && readFlag(line, name)) {
                continue;
            }
            // Here readFlag serves to recognise the name, so that "--mute=1" gets a more helpful
            // message than an unknown argument. It does switch the flag on, but the failure
            // discards this command line.
            if (equals != std::string::npos && readFlag(line, name)) {
                return failure(name + " takes no value");
            }
            return failure("unknown argument \"" + argument + "\"");
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Stepping the index here consumes the value, so the loop does not read it again as an
            // option. In "--seed 7 --mute" the index goes from 0 to 1 for the 7, and the loop then
            // moves on to 2. The next argument is taken whatever it looks like, so "--seed --mute"
            // reports "--mute" as a bad seed.
            value = arguments[++i];
        } else {
            return failure(name + " wants a value");
        }
        if (std::optional<std::string> error = reader->second(line, value)) {
            return failure(*error);
        }
    }
    return {line, {}};
}

// The stage range 0 to 23, the volume range and the default window size are spelled out in this
// text. They do not follow kStageTaskCount, readVolume or CommandLine's defaults, so a change
// there has to be carried over by hand.
std::string usageText() {
    return "usage: jadedash [--resources DIR]... [--save-dir DIR] [--window WxH] [--fullscreen]\n"
           "                [--fit exact|letterbox|integer] [--renderer auto|software|accelerated]\n"
           "                [--mute] [--stage N] [--headless]\n"
           "                [--script FILE] [--seed N] [--settings FILE] [--music-volume N]\n"
           "                [--effects-volume N] [--reduce-motion] [--reduce-flashes] [--readout]\n"
           "                [--record FILE] [--replay FILE] [--autoplay] [--verbose] [--version]\n"
           "                [--try-segment FILE_OR_NAME [--pace running|big|flight]] [--help]\n"
           "  --resources DIR     look for files in DIR before the shipped Res/ (repeatable)\n"
           "  --save-dir DIR      keep save.db (and settings.txt) in DIR instead of the user's data folder\n"
           "  --window WxH        window size in pixels (default 800x480)\n"
           "  --fullscreen        start in full screen (F11 switches)\n"
           "  --fit MODE          letterbox keeps the screen's shape (default), exact stretches it,\n"
           "                      integer scales it by whole numbers\n"
           "  --renderer KIND     auto (default) draws with OpenGL unless it runs on the processor,\n"
           "                      software or accelerated insist on one\n"
           "  --mute              start with music and sound switched off\n"
           "  --stage N           open a run of stage index N (0 to 23) directly\n"
           "  --headless          run without a window\n"
           "  --script FILE       drive the game from a script of taps and keys\n"
           "  --seed N            seed the random numbers, so a run repeats exactly\n"
           "  --settings FILE     read the settings from FILE instead of settings.txt beside the save\n"
           "  --music-volume N    music volume from 0 to 100\n"
           "  --effects-volume N  sound effects volume from 0 to 100\n"
           "  --reduce-motion     no screen shake or dips\n"
           "  --reduce-flashes    gentler hurt overlay and flashes\n"
           "  --readout           show the run's gold and the goal's progress as digits\n"
           "  --record FILE       record the session (seed, starting save, every input) into FILE\n"
           "  --replay FILE       play a recorded session back\n"
           "  --autoplay          let the bot play (through the menus and every run) while you watch\n"
           "  --try-segment SEG   a designer's trial: the segment SEG (a drawing, a Tiled map or a name\n"
           "                      such as s_7) between flat ground, again and again, at --stage N's\n"
           "                      pace; an edit saved to its file plays from the next pass on\n"
           "  --pace PACE         the trial's pace: running (default), big or flight\n"
           "  --verbose           show every log line, not only warnings and errors\n"
           "  --version           print the version and its version code, and stop\n"
           "  --help              print this and stop\n";
}

} // namespace game
