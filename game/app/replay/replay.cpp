#include "game/app/replay/replay.h"

#include "game/core/game_actions.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace game {
namespace {

constexpr std::string_view kMagic = "jadedash-replay";

std::string dateText(const LocalDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// Nine significant digits give back exactly the float that was written.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

const char* inputVerb(engine::InputEvent::Kind kind) {
    using Kind = engine::InputEvent::Kind;
    switch (kind) {
    case Kind::ActionDown:
        return "down";
    case Kind::ActionUp:
        return "up";
    case Kind::TouchBegan:
        return "began";
    case Kind::TouchMoved:
        return "moved";
    case Kind::TouchEnded:
        return "ended";
    case Kind::CancelAll:
        return "cancel";
    }
    return "?";
}

std::string eventLine(const ReplayEvent& event) {
    std::string line = "at " + std::to_string(event.frame) + " ";
    using Kind = ReplayEvent::Kind;
    switch (event.kind) {
    case Kind::Input: {
        const engine::InputEvent& input = event.input;
        line += inputVerb(input.kind);
        if (input.kind == engine::InputEvent::Kind::ActionDown ||
            input.kind == engine::InputEvent::Kind::ActionUp) {
            line += " " + std::string(actionName(input.action));
        } else if (input.kind != engine::InputEvent::Kind::CancelAll) {
            line += " " + std::to_string(input.touchId) + " " + number(input.point.x) + " " +
                    number(input.point.y);
        }
        return line;
    }
    case Kind::Launch:
        return line + "launch";
    case Kind::Stage:
        return line + "stage " + std::to_string(event.number);
    case Kind::Seed:
        return line + "seed " + std::to_string(event.number);
    case Kind::Set:
        return line + "set " + (event.isBool ? "bool " : "int ") + event.key + " " +
               std::to_string(event.number);
    case Kind::Background:
        return line + "background";
    case Kind::Foreground:
        return line + "foreground";
    case Kind::Clock:
        return line + "clock " + dateText(dateOfNumber(event.number));
    case Kind::Autoplay:
        return line + (event.number != 0 ? "autoplay on" : "autoplay off");
    }
    return line;
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = line.find_first_of(" \t\r", start);
        words.push_back(
            line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        at = end == std::string_view::npos ? line.size() : end;
    }
    return words;
}

template <class Number> std::optional<Number> whole(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<LocalDate> dateOfText(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    std::optional<int> year = whole<int>(text.substr(0, 4));
    std::optional<int> month = whole<int>(text.substr(5, 2));
    std::optional<int> day = whole<int>(text.substr(8, 2));
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31) {
        return std::nullopt;
    }
    return LocalDate{*year, *month, *day};
}

std::optional<float> decimal(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

// One "at FRAME …" line; an error text when it is not one.
std::optional<std::string> readEvent(const std::vector<std::string_view>& w, Replay& replay) {
    std::optional<std::uint64_t> frame = w.size() >= 3 ? whole<std::uint64_t>(w[1]) : std::nullopt;
    if (!frame) {
        return "expected \"at FRAME EVENT\"";
    }
    ReplayEvent event;
    event.frame = *frame;
    const std::string_view verb = w[2];
    const std::size_t arguments = w.size() - 3;
    using Kind = ReplayEvent::Kind;
    using InputKind = engine::InputEvent::Kind;
    if ((verb == "down" || verb == "up") && arguments == 1) {
        std::optional<engine::InputAction> action = actionFromName(w[3]);
        if (!action) {
            return "no action \"" + std::string(w[3]) + "\"";
        }
        event.input = {verb == "down" ? InputKind::ActionDown : InputKind::ActionUp, *action, 0, {}};
    } else if ((verb == "began" || verb == "moved" || verb == "ended") && arguments == 3) {
        std::optional<int> id = whole<int>(w[3]);
        std::optional<float> x = decimal(w[4]);
        std::optional<float> y = decimal(w[5]);
        if (!id || !x || !y) {
            return "a touch wants an id and two numbers";
        }
        const InputKind kind = verb == "began"   ? InputKind::TouchBegan
                               : verb == "moved" ? InputKind::TouchMoved
                                                 : InputKind::TouchEnded;
        event.input = {kind, engine::InputAction::Back, *id, {*x, *y}};
    } else if (verb == "cancel" && arguments == 0) {
        event.input = {InputKind::CancelAll, engine::InputAction::Back, 0, {}};
    } else if ((verb == "launch" || verb == "background" || verb == "foreground") && arguments == 0) {
        event.kind = verb == "launch"       ? Kind::Launch
                     : verb == "background" ? Kind::Background
                                            : Kind::Foreground;
    } else if ((verb == "stage" || verb == "seed") && arguments == 1) {
        std::optional<long long> value = whole<long long>(w[3]);
        if (!value) {
            return std::string(verb) + " wants a number";
        }
        event.kind = verb == "stage" ? Kind::Stage : Kind::Seed;
        event.number = *value;
    } else if (verb == "clock" && arguments == 1) {
        std::optional<LocalDate> date = dateOfText(w[3]);
        if (!date) {
            return "clock wants a date YYYY-MM-DD";
        }
        event.kind = Kind::Clock;
        event.number = dateNumber(*date);
    } else if (verb == "autoplay" && arguments == 1 && (w[3] == "on" || w[3] == "off")) {
        event.kind = Kind::Autoplay;
        event.number = w[3] == "on" ? 1 : 0;
    } else if (verb == "set" && arguments == 3 && (w[3] == "int" || w[3] == "bool")) {
        std::optional<long long> value = whole<long long>(w[5]);
        if (!value) {
            return "set wants a number";
        }
        event.kind = Kind::Set;
        event.isBool = w[3] == "bool";
        event.key = std::string(w[4]);
        event.number = *value;
    } else {
        return "unknown event \"" + std::string(verb) + "\"";
    }
    if (!replay.events.empty() && replay.events.back().frame > event.frame) {
        return "events go back in time";
    }
    replay.events.push_back(std::move(event));
    return std::nullopt;
}

std::optional<std::string> readFact(const std::vector<std::string_view>& w, Replay& replay) {
    if (w[0] == "at") {
        return readEvent(w, replay);
    }
    if (w[0] == "seed" && w.size() == 2) {
        if (w[1] == "none") {
            replay.seed.reset();
            return std::nullopt;
        }
        replay.seed = whole<unsigned>(w[1]);
        return replay.seed ? std::nullopt : std::optional<std::string>("seed wants a number or none");
    }
    if (w[0] == "date" && w.size() == 2) {
        replay.date = dateOfText(w[1]);
        return replay.date ? std::nullopt : std::optional<std::string>("date wants YYYY-MM-DD");
    }
    if (w[0] == "mute" && w.size() == 2 && (w[1] == "0" || w[1] == "1")) {
        replay.mute = w[1] == "1";
        return std::nullopt;
    }
    if (w[0] == "save" && w.size() == 4 && (w[1] == "int" || w[1] == "bool")) {
        std::optional<std::int64_t> value = whole<std::int64_t>(w[3]);
        if (!value) {
            return "save wants a number";
        }
        const auto type =
            w[1] == "bool" ? engine::SavedStore::ValueType::Bool : engine::SavedStore::ValueType::Int;
        replay.startingSave.push_back({std::string(w[2]), type, *value});
        return std::nullopt;
    }
    if (w[0] == "end" && w.size() == 2) {
        std::optional<std::uint64_t> frame = whole<std::uint64_t>(w[1]);
        if (!frame) {
            return "end wants a frame";
        }
        replay.endFrame = *frame;
        return std::nullopt;
    }
    return "not understood";
}

} // namespace

long long dateNumber(const LocalDate& date) {
    return date.year * 10000LL + date.month * 100LL + date.day;
}

LocalDate dateOfNumber(long long number) {
    return {static_cast<int>(number / 10000), static_cast<int>(number / 100 % 100),
            static_cast<int>(number % 100)};
}

std::string writeReplay(const Replay& replay) {
    std::string text = std::string(kMagic) + " " + std::to_string(kReplayFormat) + "\n";
    text += "seed " + (replay.seed ? std::to_string(*replay.seed) : std::string("none")) + "\n";
    text += std::string("mute ") + (replay.mute ? "1" : "0") + "\n";
    if (replay.date) {
        text += "date " + dateText(*replay.date) + "\n";
    }
    for (const engine::SavedStore::Entry& entry : replay.startingSave) {
        text += std::string("save ") +
                (entry.type == engine::SavedStore::ValueType::Bool ? "bool " : "int ") + entry.key + " " +
                std::to_string(entry.value) + "\n";
    }
    for (const ReplayEvent& event : replay.events) {
        text += eventLine(event) + "\n";
    }
    text += "end " + std::to_string(replay.endFrame) + "\n";
    return text;
}

ReplayRead readReplay(std::string_view text) {
    Replay replay;
    int number = 0;
    bool sawEnd = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::vector<std::string_view> w = wordsOf(line);
        if (number == 1) {
            std::optional<int> format = w.size() == 2 && w[0] == kMagic ? whole<int>(w[1]) : std::nullopt;
            if (!format) {
                return {std::nullopt, "not a Jade Dash replay (its first line is not \"jadedash-replay N\")"};
            }
            if (*format > kReplayFormat) {
                return {std::nullopt, "made by a newer Jade Dash: replay format " + std::to_string(*format) +
                                          ", this game plays formats up to " + std::to_string(kReplayFormat)};
            }
            continue;
        }
        if (w.empty()) {
            continue;
        }
        if (std::optional<std::string> problem = readFact(w, replay)) {
            return {std::nullopt, "line " + std::to_string(number) + ": " + *problem};
        }
        sawEnd = sawEnd || w[0] == "end";
    }
    if (number == 0) {
        return {std::nullopt, "not a Jade Dash replay (the file is empty)"};
    }
    if (!sawEnd) {
        return {std::nullopt, "the recording is cut short (no \"end\" line)"};
    }
    return {std::move(replay), {}};
}

ReplayRead readReplayFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {std::nullopt, "cannot read \"" + path + "\""};
    }
    std::ostringstream text;
    text << file.rdbuf();
    ReplayRead read = readReplay(text.str());
    if (!read.replay) {
        read.error = path + ": " + read.error;
    }
    return read;
}

} // namespace game
