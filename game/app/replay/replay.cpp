/*
 * Turns a recorded session into text and back. The text is a header line with a format number,
 * then one fact or event per line, closed by an "end" line. writeReplay builds it through the
 * small text helpers; readReplay cuts it into lines and words and hands them to a Reader, which
 * gathers the Replay and stops at the first line it cannot accept. The header has to be read
 * before the rest, because the format decides how keys and saved values are understood. The
 * helpers for writing and reading mirror each other, so a change to the shape of a line has to be
 * made on both sides.
 */
#include "game/app/replay/replay.h"

#include "game/core/game_actions.h"
#include "game/data/stage_tasks.h"

#include "engine/io/file_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace game {
namespace {

// The first word of the header, shared by writeReplay and readReplay. Changing it makes every
// existing recording unreadable, and the error text in readReplay spells the word out by hand.
constexpr std::string_view kMagic = "jadedash-replay";

// Formats 1 and 2 wrote saved keys as they were, so a key with a blank in it could not be read
// back; from format 3 on they are escaped (below). Older files are still read as they were written.
constexpr int kFirstEscapedFormat = 3;

// What a real session can hold. A recording claiming more is damaged or made by hand to hang the
// game: a week of play at 60 frames a second. Raising it lets longer recordings play, and lets a bad
// one run that much longer.
constexpr std::uint64_t kMaxFrames = 60ull * 60 * 60 * 24 * 7;
// Touch ids: the mouse is 0, keys from 1000, fingers of a touch screen come as small numbers.
constexpr int kMaxTouchId = 1 << 20;

// A saved key as one word: bytes that would end or split the word, and the escape sign itself, are
// written as %XX; an empty key is a lone "%", which no escaped key can be.
std::string escapedKey(std::string_view key) {
    if (key.empty()) {
        return "%";
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string word;
    for (const char c : key) {
        // Where char is signed, bytes from 0x80 up are negative: uncast, they would pass the "<=
        // 0x20" test and then index kHex below zero. Cast, they go through as they are, so UTF-8
        // keys stay readable. Example: "a b" becomes "a%20b" and "50%" becomes "50%25".
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '%' || c == '#') {
            word += '%';
            word += kHex[byte >> 4];
            word += kHex[byte & 0xF];
        } else {
            word += c;
        }
    }
    return word;
}

// The value of one hex digit, or -1 for any other character. Lower case is accepted too, though
// escapedKey writes upper case only.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// Undoes escapedKey; null when a "%" is not followed by two hex digits. The lone "%" has to be
// tested first, since the loop would take it for an escape cut short.
std::optional<std::string> unescapedKey(std::string_view word) {
    if (word == "%") {
        return std::string();
    }
    std::string key;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            key += word[i];
            continue;
        }
        // Both digits must lie inside the word: in "a%20b" the sign is at 1, the digits 2 and 0
        // give 2 * 16 + 0 = 32, a blank, while "a%2" gives -1 and is refused.
        const int high = i + 2 < word.size() ? hexValue(word[i + 1]) : -1;
        const int low = i + 2 < word.size() ? hexValue(word[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        key += static_cast<char>(high * 16 + low);
        // Steps over the two digits; the loop's own ++i steps over the sign.
        i += 2;
    }
    return key;
}

// A saved value as the game reads it: a boolean is 0 or 1, an integer is held to the range of int.
std::int64_t valueAsRead(engine::SavedStore::ValueType type, std::int64_t value) {
    if (type == engine::SavedStore::ValueType::Bool) {
        return value != 0 ? 1 : 0;
    }
    // For example 3000000000 becomes 2147483647 where int has 32 bits.
    return std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// Pads with zeros to YYYY-MM-DD, because dateOfText takes exactly ten characters with dashes at
// fixed places. A four-digit year needs 11 bytes with the closing zero, so it fits the buffer.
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

// The words here are the ones Reader::event compares against; renaming one breaks the reading of
// recordings already made.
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
    // Reached only when `kind` holds a value none of the cases names. The reader knows no such
    // verb and refuses the line.
    return "?";
}

// Writes one event, without the line break, as "at FRAME VERB" and the arguments Reader::event
// counts and parses. Example: a touch 0 beginning at (400, 240) in frame 12 gives "at 12 began 0
// 400 240".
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
            // The touch kinds carry an id and a point; CancelAll falls through both tests and
            // stays a bare verb, as the reader wants it with no arguments.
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
        // The key is escaped to stay one word, and the value is pinned first, since the reader
        // refuses an out-of-range value in the formats that escape keys.
        return line + "set " + (event.isBool ? "bool " : "int ") + escapedKey(event.key) + " " +
               std::to_string(valueAsRead(event.isBool ? engine::SavedStore::ValueType::Bool
                                                       : engine::SavedStore::ValueType::Int,
                                          event.number));
    case Kind::Background:
        return line + "background";
    case Kind::Foreground:
        return line + "foreground";
    case Kind::Clock:
        // The event holds its day packed by dateNumber, so it is unpacked before it is written.
        return line + "clock " + dateText(dateOfNumber(event.number));
    case Kind::Autoplay:
        return line + (event.number != 0 ? "autoplay on" : "autoplay off");
    }
    return line;
}

// Splits a line at runs of blanks and tabs; an empty or blank line gives no words. The words are
// views into the line, so the text under them must outlive them.
std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        // Counting "\r" as a blank lets a file with Windows line ends read the same: the "\r" left
        // before each "\n" does not stick to the last word.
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

// Reads a number only if it takes up the whole text: "12x", an empty text, a leading "+" and a
// value too large for Number all give null, and so does "-1" when Number is unsigned.
template <class Number> std::optional<Number> whole(std::string_view text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A day that is on the calendar: the 30th of February is not, nor is the year 0.
std::optional<LocalDate> dateOfText(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    std::optional<int> year = whole<int>(text.substr(0, 4));
    std::optional<int> month = whole<int>(text.substr(5, 2));
    std::optional<int> day = whole<int>(text.substr(8, 2));
    if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > 31) {
        return std::nullopt;
    }
    const LocalDate date{*year, *month, *day};
    // A day past its month's end comes back as a day of the next month.
    if (!(date.plusDays(0) == date)) {
        return std::nullopt;
    }
    return date;
}

// A coordinate: a finite number (a touch at infinity lands nowhere a session could touch).
std::optional<float> decimal(std::string_view text) {
    // strtof needs a closing zero, which a view into a longer line does not have, hence the copy.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // The end pointer catches trailing characters, as in "1.5x". The finite test catches "inf" and
    // "nan" as well as a number too large for a float, such as "1e99", which strtof returns as
    // infinity.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A saved value of `type` as a session can hold it: a boolean 0 or 1, an integer within an int.
// Recorders of formats 1 and 2 wrote a save's values as the file held them, past an int or a
// boolean stored as 7 included; such a value is read as the game reads it (pinned), not refused.
std::optional<std::int64_t> savedValue(std::string_view type, std::string_view text, int format) {
    // Even in the old formats a value must fit 64 bits; past that there is nothing left to pin,
    // and the line is refused.
    std::optional<std::int64_t> value = whole<std::int64_t>(text);
    if (!value) {
        return std::nullopt;
    }
    const auto valueType =
        type == "bool" ? engine::SavedStore::ValueType::Bool : engine::SavedStore::ValueType::Int;
    const std::int64_t asRead = valueAsRead(valueType, *value);
    // Pinning changed the value, so it was out of range. "bool 7" is read as 1 in format 2 and
    // refused in format 3.
    if (asRead != *value && format >= kFirstEscapedFormat) {
        return std::nullopt;
    }
    return asRead;
}

// The reading of one file: its format and what the checks across lines need.
struct Reader {
    Replay replay;
    // readReplay sets this from the header before any other line is read; key and savedValue give
    // wrong answers if it comes later.
    int format = kReplayFormat;
    // Kept for the check after the last line, when the message about an event past the end has to
    // name the line it stood on.
    int lastEventLine = 0;
    // How many events the frame of the last stored event holds so far.
    std::size_t eventsInFrame = 0;

    // A key as the file's format wrote it: in formats 1 and 2 a "%" is just a character, so
    // unescaping there would change or refuse good keys.
    std::optional<std::string> key(std::string_view word) const {
        if (format < kFirstEscapedFormat) {
            return std::string(word);
        }
        return unescapedKey(word);
    }

    std::optional<std::string> event(const std::vector<std::string_view>& w, int line);
    std::optional<std::string> fact(const std::vector<std::string_view>& w, int line);
};

// One "at FRAME …" line; an error text when it is not one.
std::optional<std::string> Reader::event(const std::vector<std::string_view>& w, int line) {
    // The word count is tested before w[1] is touched. It also keeps the subtraction of 3 below
    // from wrapping around.
    std::optional<std::uint64_t> frame = w.size() >= 3 ? whole<std::uint64_t>(w[1]) : std::nullopt;
    if (!frame) {
        return "expected \"at FRAME EVENT\"";
    }
    if (*frame > kMaxFrames) {
        return "frame " + std::string(w[1]) + " is beyond a week of play";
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
        // The input branches leave event.kind as ReplayEvent starts it, so that starting value has
        // to be Input for eventLine to write the event back as one.
        event.input = {verb == "down" ? InputKind::ActionDown : InputKind::ActionUp, *action, 0, {}};
    } else if ((verb == "began" || verb == "moved" || verb == "ended") && arguments == 3) {
        std::optional<int> id = whole<int>(w[3]);
        std::optional<float> x = decimal(w[4]);
        std::optional<float> y = decimal(w[5]);
        if (!id || *id < 0 || *id > kMaxTouchId || !x || !y) {
            return "a touch wants an id from 0 to " + std::to_string(kMaxTouchId) + " and two numbers";
        }
        const InputKind kind = verb == "began"   ? InputKind::TouchBegan
                               : verb == "moved" ? InputKind::TouchMoved
                                                 : InputKind::TouchEnded;
        // A touch has no action; Back only fills the field, and eventLine does not write it for
        // touches or for CancelAll.
        event.input = {kind, engine::InputAction::Back, *id, {*x, *y}};
    } else if (verb == "cancel" && arguments == 0) {
        event.input = {InputKind::CancelAll, engine::InputAction::Back, 0, {}};
    } else if ((verb == "launch" || verb == "background" || verb == "foreground") && arguments == 0) {
        event.kind = verb == "launch"       ? Kind::Launch
                     : verb == "background" ? Kind::Background
                                            : Kind::Foreground;
    } else if (verb == "stage" && arguments == 1) {
        std::optional<int> stage = whole<int>(w[3]);
        if (!stage || *stage < 0 || *stage >= kStageTaskCount) {
            return "stage wants a stage index from 0 to " + std::to_string(kStageTaskCount - 1);
        }
        event.kind = Kind::Stage;
        event.number = *stage;
    } else if (verb == "seed" && arguments == 1) {
        std::optional<unsigned> seed = whole<unsigned>(w[3]);
        if (!seed) {
            return "seed wants a number from 0 to " + std::to_string(std::numeric_limits<unsigned>::max());
        }
        event.kind = Kind::Seed;
        event.number = *seed;
    } else if (verb == "clock" && arguments == 1) {
        std::optional<LocalDate> date = dateOfText(w[3]);
        if (!date) {
            return "clock wants a real date YYYY-MM-DD";
        }
        event.kind = Kind::Clock;
        // Packed into the one number field the event kinds share; dateOfNumber takes it apart
        // again.
        event.number = dateNumber(*date);
    } else if (verb == "autoplay" && arguments == 1 && (w[3] == "on" || w[3] == "off")) {
        event.kind = Kind::Autoplay;
        event.number = w[3] == "on" ? 1 : 0;
    } else if (verb == "set" && arguments == 3 && (w[3] == "int" || w[3] == "bool")) {
        std::optional<std::string> name = key(w[4]);
        std::optional<std::int64_t> value = savedValue(w[3], w[5], format);
        if (!name || !value) {
            return w[3] == "bool" ? "set wants a key and 0 or 1"
                                  : "set wants a key and a number that fits an int";
        }
        event.kind = Kind::Set;
        event.isBool = w[3] == "bool";
        event.key = std::move(*name);
        event.number = *value;
    } else {
        // A known verb with the wrong number of arguments ends here too, as each branch tests
        // both: "at 5 stage" is an unknown event "stage".
        return "unknown event \"" + std::string(verb) + "\"";
    }
    // Equal frames are fine, as one frame may hold several events. Since frames never go down,
    // looking at the last stored event is enough here, in the count below and in readReplay's
    // check against the end.
    if (!replay.events.empty() && replay.events.back().frame > event.frame) {
        return "events go back in time";
    }
    // Events at frames 5, 5, 5, 7 count 1, 2, 3, 1.
    eventsInFrame =
        !replay.events.empty() && replay.events.back().frame == event.frame ? eventsInFrame + 1 : 1;
    if (eventsInFrame > kMaxReplayEventsPerFrame) {
        return "more than " + std::to_string(kMaxReplayEventsPerFrame) + " events in frame " +
               std::to_string(event.frame);
    }
    lastEventLine = line;
    replay.events.push_back(std::move(event));
    return std::nullopt;
}

// Takes one line after the header and stores what it says. The result is the problem, so null
// means success. `w` must hold at least one word. A repeated seed, date, mute or end replaces the
// earlier one, while saves and events add up.
std::optional<std::string> Reader::fact(const std::vector<std::string_view>& w, int line) {
    if (w[0] == "at") {
        return event(w, line);
    }
    if (w[0] == "seed" && w.size() == 2) {
        if (w[1] == "none") {
            // Needed although a recording may start without a seed: an earlier seed line could
            // have set one.
            replay.seed.reset();
            return std::nullopt;
        }
        replay.seed = whole<unsigned>(w[1]);
        return replay.seed ? std::nullopt : std::optional<std::string>("seed wants a number or none");
    }
    if (w[0] == "date" && w.size() == 2) {
        replay.date = dateOfText(w[1]);
        return replay.date ? std::nullopt : std::optional<std::string>("date wants a real date YYYY-MM-DD");
    }
    if (w[0] == "mute" && w.size() == 2 && (w[1] == "0" || w[1] == "1")) {
        replay.mute = w[1] == "1";
        return std::nullopt;
    }
    if (w[0] == "save" && w.size() == 4 && (w[1] == "int" || w[1] == "bool")) {
        std::optional<std::string> name = key(w[2]);
        std::optional<std::int64_t> value = savedValue(w[1], w[3], format);
        if (!name || !value) {
            return w[1] == "bool" ? "save wants a key and 0 or 1"
                                  : "save wants a key and a number that fits an int";
        }
        const auto type =
            w[1] == "bool" ? engine::SavedStore::ValueType::Bool : engine::SavedStore::ValueType::Int;
        replay.startingSave.push_back({std::move(*name), type, *value});
        return std::nullopt;
    }
    if (w[0] == "end" && w.size() == 2) {
        std::optional<std::uint64_t> frame = whole<std::uint64_t>(w[1]);
        if (!frame || *frame > kMaxFrames) {
            return "end wants a frame up to " + std::to_string(kMaxFrames) + " (a week of play)";
        }
        replay.endFrame = *frame;
        return std::nullopt;
    }
    // Also the answer to a known first word with the wrong number of words or a value its test
    // does not allow, such as "mute 2".
    return "not understood";
}

} // namespace

// Packs a day as YYYYMMDD: 2024-02-29 becomes 20240229. Later days give larger numbers, but the
// difference of two is not a count of days.
long long dateNumber(const LocalDate& date) {
    return date.year * 10000LL + date.month * 100LL + date.day;
}

// The reverse of dateNumber: 20240229 / 10000 is 2024, 202402 % 100 is 2 and 20240229 % 100 is 29.
LocalDate dateOfNumber(long long number) {
    return {static_cast<int>(number / 10000), static_cast<int>(number / 100 % 100),
            static_cast<int>(number % 100)};
}

// Always writes the current format, whatever format the replay was read from. Events go out in the
// order held and nothing is checked here, so the caller has to keep to readReplay's rules: frames
// that never go down, none past endFrame, and no more than the limit in one frame.
std::string writeReplay(const Replay& replay) {
    std::string text = std::string(kMagic) + " " + std::to_string(kReplayFormat) + "\n";
    text += "seed " + (replay.seed ? std::to_string(*replay.seed) : std::string("none")) + "\n";
    text += std::string("mute ") + (replay.mute ? "1" : "0") + "\n";
    // A replay without a date gets no line at all, unlike the seed, which has the word "none" for
    // it.
    if (replay.date) {
        text += "date " + dateText(*replay.date) + "\n";
    }
    for (const engine::SavedStore::Entry& entry : replay.startingSave) {
        text += std::string("save ") +
                (entry.type == engine::SavedStore::ValueType::Bool ? "bool " : "int ") +
                escapedKey(entry.key) + " " + std::to_string(valueAsRead(entry.type, entry.value)) + "\n";
    }
    for (const ReplayEvent& event : replay.events) {
        text += eventLine(event) + "\n";
    }
    // Written last, so that a file cut off earlier lacks it and readReplay can tell.
    text += "end " + std::to_string(replay.endFrame) + "\n";
    return text;
}

// Gives either a replay or an error text, never a half-read replay: each failure returns at once
// with null in the replay's place.
ReplayRead readReplay(std::string_view text) {
    Reader reader;
    int number = 0;
    bool sawEnd = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A line break at the very end leaves nothing behind it, so it adds no empty line. Text
        // without a last line break still has its last line read.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        const std::vector<std::string_view> w = wordsOf(line);
        // The header must be the very first line; a blank line before it is refused as not being a
        // replay.
        if (number == 1) {
            std::optional<int> format = w.size() == 2 && w[0] == kMagic ? whole<int>(w[1]) : std::nullopt;
            if (!format || *format < 1) {
                return {std::nullopt, "not a Jade Dash replay (its first line is not \"jadedash-replay N\")"};
            }
            // A newer format is refused before its lines are tried, so the player hears about the
            // version and not about some line this reader cannot understand.
            if (*format > kReplayFormat) {
                return {std::nullopt, "made by a newer Jade Dash: replay format " + std::to_string(*format) +
                                          ", this game plays formats up to " + std::to_string(kReplayFormat)};
            }
            reader.format = *format;
            continue;
        }
        // Blank lines are skipped but counted, which keeps the numbers in the messages true to the
        // file. It also gives fact the first word it relies on.
        if (w.empty()) {
            continue;
        }
        if (std::optional<std::string> problem = reader.fact(w, number)) {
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
    Replay& replay = reader.replay;
    // Done after all lines, because "end" may stand before the events or be repeated; only the
    // final endFrame counts. An event in the end frame itself is allowed.
    if (!replay.events.empty() && replay.events.back().frame > replay.endFrame) {
        return {std::nullopt, "line " + std::to_string(reader.lastEventLine) + ": an event at frame " +
                                  std::to_string(replay.events.back().frame) +
                                  " is after the recording's end (frame " + std::to_string(replay.endFrame) +
                                  ")"};
    }
    return {std::move(replay), {}};
}

ReplayRead readReplayFile(const std::string& path) {
    const engine::FileText file = engine::readPlainFile(path, engine::kMaxReplayBytes);
    if (file.missing) {
        return {std::nullopt, "cannot read \"" + path + "\""};
    }
    if (!file.text) {
        return {std::nullopt, path + " " + file.problem};
    }
    ReplayRead read = readReplay(*file.text);
    if (!read.replay) {
        read.error = path + ": " + read.error;
    }
    return read;
}

} // namespace game
