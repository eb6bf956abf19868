/*
 * Turns a parsed property list into a SheetContents: the texture's resolved name and one
 * SheetFrame per readable entry. readSpriteSheet settles the texture first, then passes each entry
 * to readFrame, which picks a format reader by the keys present. The brace formats go through the
 * public parse functions, which all rest on bracedNumbers. Failure travels up as an empty optional
 * or as the name of the unreadable key. One bad frame is skipped, while a missing frames
 * dictionary or a refused texture ends the whole read. Nothing is kept between calls and no image
 * is opened.
 */
#include "engine/sprite/sprite_sheet.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// The numbers of a brace text in order, or nothing when anything but numbers, braces, commas and
// spaces appears, or when the count is not `expected`.
std::optional<std::vector<float>> bracedNumbers(std::string_view text, std::size_t expected) {
    std::vector<float> numbers;
    const char* cursor = text.data();
    const char* end = text.data() + text.size();
    // Braces and commas only separate, and their nesting is not checked: "{{1,2},{3,4}}" and "1 2
    // 3 4" both give 1, 2, 3, 4. The count is the only check on shape.
    while (cursor < end) {
        char c = *cursor;
        if (c == '{' || c == '}' || c == ',' || std::isspace(static_cast<unsigned char>(c))) {
            ++cursor;
            continue;
        }
        // from_chars takes no leading '+'; tools do not write one, but a hand-edited sheet may.
        if (c == '+') {
            // A '+' with nothing after it leaves from_chars an empty range, which it reports as an
            // error, so the text is refused.
            ++cursor;
        }
        float value = 0;
        // from_chars ignores the locale, so the decimal point is '.' on every machine. It also
        // accepts "inf" and "nan", which is why the result is tested for being finite.
        auto [next, error] = std::from_chars(cursor, end, value);
        if (error != std::errc() || !std::isfinite(value)) {
            return std::nullopt;
        }
        numbers.push_back(value);
        cursor = next;
    }
    if (numbers.size() != expected) {
        return std::nullopt;
    }
    return numbers;
}

// A number stored as <integer>, <real> or a numeric <string>.
std::optional<float> numberOf(const PlistValue* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    switch (value->type()) {
    case PlistValue::Type::Integer:
        return static_cast<float>(value->asInteger());
    case PlistValue::Type::Real: {
        // A double beyond a float's range has no float to become.
        const double real = value->asReal();
        return std::isfinite(real) && std::fabs(real) <= FLT_MAX
                   ? std::optional<float>(static_cast<float>(real))
                   : std::nullopt;
    }
    case PlistValue::Type::String: {
        // Asking for exactly one number lets "12" and "{12}" through and refuses "1,2" and an
        // empty text.
        auto numbers = bracedNumbers(value->asText(), 1);
        return numbers ? std::optional<float>((*numbers)[0]) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// A missing flag is false, and so is text other than the three exact spellings below: "True" and
// "yes" do not count. A strange flag therefore never makes a frame unreadable.
bool flagOf(const PlistValue* value) {
    if (value == nullptr) {
        return false;
    }
    if (value->type() == PlistValue::Type::Boolean) {
        return value->asBoolean();
    }
    if (value->type() == PlistValue::Type::Integer) {
        return value->asInteger() != 0;
    }
    std::string text = value->asText();
    return text == "true" || text == "1" || text == "YES";
}

std::optional<std::string> textOf(const PlistValue* value) {
    if (value == nullptr || !value->isScalar()) {
        return std::nullopt;
    }
    return value->asText();
}

// A brace text read with `parse`; nothing when the value is missing, not text, or malformed.
template <class T>
std::optional<T> parsedText(const PlistValue* value, std::optional<T> (*parse)(std::string_view)) {
    // The parser gets a view into this local string, so it must return values and keep no view of
    // its argument.
    std::optional<std::string> text = textOf(value);
    return text ? parse(*text) : std::nullopt;
}

// Each frame reader returns the key it could not read (a missing key, or a number that is not a
// finite number), or nothing when the frame was read whole.
using Unreadable = std::optional<std::string_view>;

// Format 0: plain numbers.
Unreadable readFormat0(const PlistValue& dict, SheetFrame& frame) {
    float box[4] = {};
    const char* keys[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        auto number = numberOf(dict.find(keys[i]));
        if (!number) {
            // The key is a string literal, so the view returned here stays valid after this
            // function ends; the caller logs it.
            return keys[i];
        }
        box[i] = *number;
    }
    frame.rect = Rect(box[0], box[1], box[2], box[3]);
    // Offsets and original sizes that are missing or unreadable fall back to a default here,
    // whereas the brace formats refuse a frame whose optional text is malformed.
    frame.offset =
        Vec2(numberOf(dict.find("offsetX")).value_or(0), numberOf(dict.find("offsetY")).value_or(0));
    // Old tools wrote negative original sizes; only the magnitude means anything.
    frame.originalSize = Size(std::fabs(numberOf(dict.find("originalWidth")).value_or(box[2])),
                              std::fabs(numberOf(dict.find("originalHeight")).value_or(box[3])));
    return std::nullopt;
}

// Formats 1 and 2: brace texts; format 2 adds `rotated`.
Unreadable readFormat12(const PlistValue& dict, SheetFrame& frame) {
    auto rect = parsedText(dict.find("frame"), parseRectText);
    if (!rect) {
        return "frame";
    }
    frame.rect = *rect;
    frame.rotated = flagOf(dict.find("rotated"));
    if (const PlistValue* offset = dict.find("offset")) {
        auto point = parsedText(offset, parsePointText);
        if (!point) {
            return "offset";
        }
        frame.offset = *point;
    }
    // Without `sourceSize` the picture counts as untrimmed, so its own size is the original one.
    frame.originalSize = rect->size;
    if (const PlistValue* source = dict.find("sourceSize")) {
        auto size = parsedText(source, parseSizeText);
        if (!size) {
            return "sourceSize";
        }
        frame.originalSize = *size;
    }
    return std::nullopt;
}

// Format 3: `textureRect` places the frame, `spriteSize` may restate its size, and `aliases` name
// the same picture under other names.
Unreadable readFormat3(const PlistValue& dict, SheetFrame& frame) {
    auto rect = parsedText(dict.find("textureRect"), parseRectText);
    if (!rect) {
        return "textureRect";
    }
    frame.rect = *rect;
    if (const PlistValue* spriteSize = dict.find("spriteSize")) {
        auto size = parsedText(spriteSize, parseSizeText);
        if (!size) {
            return "spriteSize";
        }
        // Only the size is replaced; the origin from `textureRect` stays. With "{{10,20},{30,40}}"
        // and a `spriteSize` of "{32,40}" the rect becomes 10, 20, 32, 40.
        frame.rect.size = *size;
    }
    frame.rotated = flagOf(dict.find("textureRotated"));
    if (const PlistValue* offset = dict.find("spriteOffset")) {
        auto point = parsedText(offset, parsePointText);
        if (!point) {
            return "spriteOffset";
        }
        frame.offset = *point;
    }
    // Taken after `spriteSize` has been applied, so the default is the restated size and not the
    // one in `textureRect`.
    frame.originalSize = frame.rect.size;
    if (const PlistValue* source = dict.find("spriteSourceSize")) {
        auto size = parsedText(source, parseSizeText);
        if (!size) {
            return "spriteSourceSize";
        }
        frame.originalSize = *size;
    }
    if (const PlistValue* aliases = dict.find("aliases"); aliases != nullptr && aliases->isArray()) {
        for (const PlistValue& alias : aliases->items()) {
            // Aliases that are empty or not scalar are passed over without refusing the frame.
            if (alias.isScalar() && !alias.asText().empty()) {
                frame.aliases.push_back(alias.asText());
            }
        }
    }
    return std::nullopt;
}

// The order of the tests decides when an entry carries keys of several formats: `textureRect` wins
// over `frame`, and `frame` over `x`. An entry that is no dictionary, or has none of the three, is
// reported as lacking "frame".
Unreadable readFrame(const PlistValue& dict, SheetFrame& frame) {
    if (!dict.isDict()) {
        return "frame";
    }
    if (dict.find("textureRect") != nullptr) {
        return readFormat3(dict, frame);
    }
    if (dict.find("frame") != nullptr) {
        return readFormat12(dict, frame);
    }
    if (dict.find("x") != nullptr) {
        return readFormat0(dict, frame);
    }
    return "frame";
}

// The sheet's texture: metadata's `textureFileName`, else the sheet's own name ending in ".png".
std::string textureReference(const PlistValue& root, const std::string& sheetName) {
    if (const PlistValue* metadata = root.find("metadata")) {
        if (auto name = textOf(metadata->find("textureFileName")); name && !name->empty()) {
            return *name;
        }
    }
    std::string_view base = sheetName;
    std::size_t slash = base.find_last_of('/');
    std::size_t dot = base.find_last_of('.');
    // A dot counts as an extension only after the last slash: "ui.v2/hero" keeps its whole name
    // and gives "hero.png", while "ui/hero.v2.plist" gives "hero.v2.png".
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        base = base.substr(0, dot);
    }
    if (slash != std::string_view::npos) {
        // The cut above took characters from the end only, so `slash` still points at the same
        // place. The folder goes because the result is resolved relative to the sheet.
        base = base.substr(slash + 1);
    }
    return std::string(base) + ".png";
}

} // namespace

std::optional<Vec2> parsePointText(std::string_view text) {
    auto numbers = bracedNumbers(text, 2);
    return numbers ? std::optional<Vec2>(Vec2((*numbers)[0], (*numbers)[1])) : std::nullopt;
}

std::optional<Size> parseSizeText(std::string_view text) {
    auto numbers = bracedNumbers(text, 2);
    return numbers ? std::optional<Size>(Size((*numbers)[0], (*numbers)[1])) : std::nullopt;
}

std::optional<Rect> parseRectText(std::string_view text) {
    // The order is x, y, width, height.
    auto numbers = bracedNumbers(text, 4);
    if (!numbers) {
        return std::nullopt;
    }
    const auto& n = *numbers;
    return Rect(n[0], n[1], n[2], n[3]);
}

std::optional<SheetContents> readSpriteSheet(const PlistValue& root, const std::string& sheetName) {
    const PlistValue* frames = root.find("frames");
    if (frames == nullptr || !frames->isDict()) {
        logf("SpriteFrameCache: '%s' is not a sprite sheet (no frames dictionary)", sheetName.c_str());
        return std::nullopt;
    }
    std::string reference = textureReference(root, sheetName);
    auto textureName = ResourcePaths::resolveRelative(sheetName, reference);
    if (!textureName) {
        logf("SpriteFrameCache: '%s' names a texture outside the resource folders: '%s'", sheetName.c_str(),
             reference.c_str());
        return std::nullopt;
    }
    SheetContents contents;
    contents.textureName = *textureName;
    contents.frames.reserve(frames->size());
    for (std::size_t i = 0; i < frames->size(); ++i) {
        // A fresh frame each time round: a reader that fails halfway leaves some fields set, and
        // they are dropped with it.
        SheetFrame frame;
        // Keys and items run in parallel, so one index gives a frame's name and its entry.
        frame.name = frames->keys()[i];
        if (const Unreadable key = readFrame(frames->items()[i], frame)) {
            // A string_view need not end in a null character, so the length is passed along, as
            // the int that "%.*s" requires.
            logf("SpriteFrameCache: frame '%s' of '%s' cannot be read (its \"%.*s\" is missing or not a "
                 "finite number); skipped",
                 frame.name.c_str(), sheetName.c_str(), static_cast<int>(key->size()), key->data());
            continue;
        }
        contents.frames.push_back(std::move(frame));
    }
    // An empty frames dictionary, or one whose entries were all skipped, still gives a result,
    // with no frames in it.
    return contents;
}

} // namespace engine
