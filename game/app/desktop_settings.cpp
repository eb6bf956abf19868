/*
 * Reads the desktop settings text, one "name = value" a line, into a DesktopSettings and a list of
 * problems. parseSettings cuts out each line and hands it to readLine, which sends "key." and
 * "pad." names to readBinding and looks the others up in a table of readers. A wrong line changes
 * nothing and adds a problem, and reading goes on, so one mistake does not cost the player the
 * other settings. Nothing is logged or bound while reading: reportSettingsProblems and
 * applyBindings do that afterwards with the result.
 */
#include "game/app/desktop_settings.h"

#include "engine/base/log.h"
#include "engine/io/file_reading.h"
#include "engine/platform/controller.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace game {
namespace {

// The message in volumeReader spells out 100 itself and has to change together with this limit.
constexpr int kMaxVolume = 100;

// Returns a view into the given text, not a copy, so the result lives as long as that text does.
// Carriage returns count as blanks, which lets files with Windows line endings read the same. Text
// of nothing but blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Changes the letters A to Z and leaves other bytes as they are, so the result does not depend on
// the system's locale.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// An empty optional means the word was not understood, which is different from a switch that reads
// as off.
std::optional<bool> readSwitch(std::string_view value) {
    const std::string v = lowerCase(value);
    if (v == "on" || v == "yes" || v == "true" || v == "1") {
        return true;
    }
    if (v == "off" || v == "no" || v == "false" || v == "0") {
        return false;
    }
    return std::nullopt;
}

// The whole text must be the number: "80%" parses 80 but stops before the end and is refused, as
// are an empty value and anything outside 0 to 100.
std::optional<int> readVolume(std::string_view value) {
    int volume = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), volume);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || volume < 0 ||
        volume > kMaxVolume) {
        return std::nullopt;
    }
    return volume;
}

// Reads one value into the settings; an error text (without the line) when it is wrong.
using Reader = std::function<std::optional<std::string>(DesktopSettings&, std::string_view)>;

// Builds a reader for one volume field. The lambda keeps the name as a bare pointer, so it must
// outlive the reader; the table passes string literals. The value reported as kept is the one held
// at that moment: after "music-volume = 40", a line "music-volume = loud" reports 40.
Reader volumeReader(int DesktopSettings::*member, const char* name) {
    return [member, name](DesktopSettings& settings, std::string_view value) -> std::optional<std::string> {
        std::optional<int> volume = readVolume(value);
        if (!volume) {
            return std::string(name) + " wants a whole number from 0 to 100, not \"" + std::string(value) +
                   "\"; kept " + std::to_string(settings.*member);
        }
        settings.*member = *volume;
        return std::nullopt;
    };
}

// The counterpart of volumeReader for the switches, which live one level down in the settings'
// comfort part.
Reader switchReader(bool ComfortSettings::*member, const char* name) {
    return [member, name](DesktopSettings& settings, std::string_view value) -> std::optional<std::string> {
        std::optional<bool> on = readSwitch(value);
        if (!on) {
            return std::string(name) + " wants on or off, not \"" + std::string(value) + "\"; kept " +
                   (settings.comfort.*member ? "on" : "off");
        }
        settings.comfort.*member = *on;
        return std::nullopt;
    };
}

// Compares in lower case, but the message quotes the value as the player typed it.
std::optional<std::string> readFit(DesktopSettings& settings, std::string_view value) {
    const std::string v = lowerCase(value);
    if (v == "letterbox") {
        settings.fit = engine::FitPolicy::Letterbox;
    } else if (v == "exact") {
        settings.fit = engine::FitPolicy::ExactFit;
    } else if (v == "integer") {
        settings.fit = engine::FitPolicy::Integer;
    } else {
        return "fit wants letterbox, exact or integer, not \"" + std::string(value) + "\"; kept the default";
    }
    return std::nullopt;
}

// Names are written in lower case here because readLine lowers the name before the search; an
// entry with a capital letter would never be found.
const std::map<std::string, Reader, std::less<>>& readers() {
    static const std::map<std::string, Reader, std::less<>> table = {
        {"music-volume", volumeReader(&DesktopSettings::musicVolume, "music-volume")},
        {"effects-volume", volumeReader(&DesktopSettings::effectsVolume, "effects-volume")},
        {"reduce-motion", switchReader(&ComfortSettings::reduceMotion, "reduce-motion")},
        {"reduce-flashes", switchReader(&ComfortSettings::reduceFlashes, "reduce-flashes")},
        {"readout", switchReader(&ComfortSettings::readout, "readout")},
        {"fit", readFit},
    };
    return table;
}

// "key.jump" or "pad.attack": the binding of one action for one device.
std::optional<std::string> readBinding(DesktopSettings& settings, std::string_view name,
                                       std::string_view value) {
    // readLine calls this for names that start with "key." or "pad.", so a name that is not a key
    // is a pad. Both prefixes are four characters long, which is what the next line cuts off.
    const bool keys = name.starts_with("key.");
    const std::string_view actionName = name.substr(4);
    std::optional<engine::InputAction> action = actionFromName(actionName);
    if (!action) {
        return "no action \"" + std::string(actionName) +
               "\" (jump, attack, pause, back, confirm, up, down, left, right, pill, shield)";
    }
    // Filled locally and added to the settings once every input has been recognised, so one
    // unknown name drops the whole line and not just that input.
    BindingSetting binding{
        *action, keys ? engine::InputCode::Device::Key : engine::InputCode::Device::Pad, {}};
    std::string_view rest = value;
    // Takes one comma-separated part a round. "X, Left Ctrl" gives "X", then "Left Ctrl", and ends
    // when no comma is left. A trailing comma leaves an empty rest and ends the loop as well. An
    // empty value skips the loop and records a binding with no inputs.
    while (!trimmed(rest).empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view part = trimmed(rest.substr(0, comma));
        std::optional<engine::InputCode> input = keys ? engine::keyFromName(part) : engine::padFromName(part);
        if (!input) {
            return std::string(keys ? "no key" : "no pad button") + " called \"" + std::string(part) +
                   "\"; kept the " + std::string(name) + " default";
        }
        binding.inputs.push_back(*input);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    settings.bindings.push_back(std::move(binding));
    return std::nullopt;
}

std::optional<std::string> readLine(DesktopSettings& settings, std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return "wants \"name = value\"";
    }
    // The name is lowered, so "Key.Jump" works, while the value keeps its case for the reader to
    // judge.
    const std::string name = lowerCase(trimmed(line.substr(0, equals)));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (name.starts_with("key.") || name.starts_with("pad.")) {
        return readBinding(settings, name, value);
    }
    auto reader = readers().find(name);
    if (reader == readers().end()) {
        return "unknown setting \"" + name + "\"";
    }
    return reader->second(settings, value);
}

} // namespace

// Works on views into the given text and copies out what it keeps, so the text need not outlive
// the call.
ReadSettings parseSettings(std::string_view text) {
    ReadSettings read;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack a newline; the rest then becomes empty and the loop ends after
        // this line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank and comment lines are skipped, so a reported number matches what an
        // editor shows.
        ++number;
        // The first "#" ends the line wherever it stands, also after a value, and the blanks
        // before it are trimmed away.
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        if (std::optional<std::string> problem = readLine(read.settings, line)) {
            read.problems.push_back({number, *problem});
        }
    }
    return read;
}

ReadSettings readSettingsFile(const std::string& path) {
    const engine::FileText file = engine::readPlainFile(path, engine::kMaxSettingsBytes);
    if (file.missing) {
        return {};
    }
    if (!file.text) {
        return {DesktopSettings{}, {{0, "the file " + file.problem + "; the defaults hold"}}};
    }
    return parseSettings(*file.text);
}

// The binding lines are commented out, so parsing this text records no bindings. The volumes,
// switches and fit are live lines and must stay readable by the table of readers.
std::string defaultSettingsText() {
    return "# Jade Dash settings. One \"name = value\" a line; \"#\" starts a comment.\n"
           "# A line the game does not understand is reported in its log and its default kept.\n"
           "\n"
           "# Volumes from 0 to 100 (the game's own music and sound switches still apply).\n"
           "music-volume = 100\n"
           "effects-volume = 100\n"
           "\n"
           "# on or off: no screen shake or dip; gentler hurt overlay and flashes; the run's numbers.\n"
           "reduce-motion = off\n"
           "reduce-flashes = off\n"
           "readout = off\n"
           "\n"
           "# letterbox keeps the picture's shape, exact stretches it, integer scales by whole numbers.\n"
           "fit = letterbox\n"
           "\n"
           "# Keys (as SDL names them: Space, Up, X, Left Ctrl, Return, Escape, F5 ...) and pad buttons\n"
           "# (a, b, x, y, start, back, leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright,\n"
           "# leftstickup ..., lefttrigger, righttrigger) for each action, comma-separated.\n"
           "# Remove the \"#\" in front of a line to change it.\n"
           "# key.jump = Space\n"
           "# key.attack = X, Left Ctrl\n"
           "# key.pause = P\n"
           "# key.pill = Z\n"
           "# key.shield = C\n"
           "# key.back = Escape, Backspace\n"
           "# key.confirm = Return\n"
           "# key.up = Up\n"
           "# pad.jump = a\n"
           "# pad.attack = x\n"
           "# pad.pill = y, leftshoulder\n"
           "# pad.shield = rightshoulder\n"
           "# pad.pause = start\n"
           "# pad.back = b, back\n";
}

// Applies the bindings in file order, one rebind for each line; repeated lines for an action are
// not merged beforehand.
void applyBindings(const DesktopSettings& settings, engine::Controller& controller) {
    for (const BindingSetting& binding : settings.bindings) {
        controller.rebind(binding.action, binding.device, binding.inputs);
    }
}

// Writes each problem as file, line and reason, such as "settings.txt:7: unknown setting
// "volume"".
void reportSettingsProblems(const std::string& fileName, const std::vector<SettingsProblem>& problems) {
    for (const SettingsProblem& problem : problems) {
        engine::log(fileName + ":" + std::to_string(problem.line) + ": " + problem.reason);
    }
}

} // namespace game
