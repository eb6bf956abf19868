#include "engine/tilemap/tmx_xml.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <charconv>
#include <string>

namespace engine {
namespace {

bool isDigit(char c) {
    return static_cast<unsigned>(c - '0') < 10;
}

template <class Number> bool parseWhole(std::string_view text, Number& number) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Reads what from_chars reads as an int after an optional '+' ("12", "-3", "+007"), straight
// from the NUL-terminated value: maps hold many small numbers, and finding each one's length
// first would cost as much as reading it.
bool parseInt(const char* text, int& out) {
    // Digits past this are accumulated no further: the value is out of range either way.
    constexpr long long kBeyondInt = 1LL << 33;
    const char* p = text + (*text == '+' ? 1 : 0);
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    if (!isDigit(*p)) {
        return false;
    }
    long long value = 0;
    for (; isDigit(*p); ++p) {
        value = std::min(value * 10 + (*p - '0'), kBeyondInt);
    }
    value = negative ? -value : value;
    if (*p != 0 || value < INT_MIN || value > INT_MAX) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Most numbers in a map are short plain decimals ("320", "-16", "100.5"). Those with at most 7
// significant digits and at most 10 after the point read exactly as their digits as a float (below
// 2^24, so exact) divided by a power of ten that is itself an exact float, and one IEEE division
// rounds that correctly: the same float from_chars gives, at a fraction of its cost. Anything else
// (exponents, long numbers, a '+', faults) returns false and goes the full way.
bool shortDecimal(const char* text, float& out) {
    constexpr int kMostDigits = 7;
    constexpr int kMostDecimals = 10;
    constexpr float kPowersOfTen[kMostDecimals + 1] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                                       1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    // Where float arithmetic runs wider than float (x87), the division could round twice.
    if (FLT_EVAL_METHOD != 0) {
        return false;
    }
    const bool negative = *text == '-';
    const char* p = text + (negative ? 1 : 0);
    const char* const start = p;
    std::uint32_t digits = 0;
    for (; isDigit(*p); ++p) {
        digits = digits * 10 + static_cast<std::uint32_t>(*p - '0');
    }
    int count = static_cast<int>(p - start);
    float value = static_cast<float>(digits);
    if (*p == '.' && count > 0) {
        const char* const point = ++p;
        for (; isDigit(*p); ++p) {
            digits = digits * 10 + static_cast<std::uint32_t>(*p - '0');
        }
        const int decimals = static_cast<int>(p - point);
        count += decimals;
        if (decimals == 0 || decimals > kMostDecimals) {
            return false;
        }
        value = static_cast<float>(digits) / kPowersOfTen[decimals];
    }
    // Past 7 digits the sums above may have wrapped; the caller reads those the full way.
    if (*p != 0 || count == 0 || count > kMostDigits) {
        return false;
    }
    out = negative ? -value : value;
    return true;
}

// "&#65;" or "&#x41;", written as UTF-8 the way pugixml writes any code (even one past Unicode).
// Returns how many characters it took, or 0 for a malformed one.
std::size_t replaceNumericReference(std::string_view text, std::string& out) {
    const bool hex = text.size() > 2 && text[2] == 'x';
    std::size_t i = hex ? 3 : 2;
    unsigned code = 0; // wraps on absurd lengths, as pugixml's does
    const std::size_t first = i;
    for (; i < text.size() && text[i] != ';'; ++i) {
        const unsigned c = static_cast<unsigned char>(text[i]);
        if (c - '0' < 10) {
            code = code * (hex ? 16 : 10) + (c - '0');
        } else if (hex && ((c | ' ') - 'a') < 6) {
            code = code * 16 + ((c | ' ') - 'a' + 10);
        } else {
            return 0;
        }
    }
    if (i == first || i == text.size()) {
        return 0;
    }
    const auto byte = [&](unsigned value) { out += static_cast<char>(static_cast<unsigned char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
    return i + 1;
}

// One character reference at `text` (which starts with '&'), replaced the way pugixml replaces it.
// Returns how many characters it took, or 0 when it is not one pugixml would replace.
std::size_t replaceReference(std::string_view text, std::string& out) {
    const auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    const auto named = [&](std::string_view rest, char replacement) -> std::size_t {
        if (text.substr(1, rest.size()) != rest) {
            return 0;
        }
        out += replacement;
        return rest.size() + 1;
    };
    switch (at(1)) {
    case '#':
        return replaceNumericReference(text, out);
    case 'a':
        return at(2) == 'm' ? named("amp;", '&') : named("apos;", '\'');
    case 'g':
        return named("gt;", '>');
    case 'l':
        return named("lt;", '<');
    case 'q':
        return named("quot;", '"');
    default:
        return 0;
    }
}

// Faults are rare, so their messages are built out of the readers' way.
[[gnu::cold]] bool valueFault(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                              const char* value, const std::string& expected) {
    std::string reason = "<";
    reason += node.name();
    reason += "> attribute ";
    reason += name;
    reason += "=\"";
    reason += value;
    reason += "\" is not ";
    reason += expected;
    document.fault(node, reason);
    return false;
}

[[gnu::cold]] bool rangeFault(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                              const char* value, int min, int max) {
    return valueFault(document, node, name, value,
                      "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
}

} // namespace

namespace tmx_detail {

bool missingFault(const XmlDocument& document, const pugi::xml_node& node, std::string_view name) {
    std::string reason = "<";
    reason += node.name();
    reason += "> has no ";
    reason += name;
    reason += " attribute";
    document.fault(node, reason);
    return false;
}

bool intValue(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                 const char* value, int min, int max, int& out) {
    int number = 0;
    if (!parseInt(value, number)) {
        // A number written with character references ("&#49;6") reads as what they stand for.
        if (*tmxFindReference(value) == 0) {
            return rangeFault(document, node, name, value, min, max);
        }
        const std::string text = tmxUnescaped(value);
        if (!parseInt(text.c_str(), number) || number < min || number > max) {
            return rangeFault(document, node, name, text.c_str(), min, max);
        }
    } else if (number < min || number > max) {
        return rangeFault(document, node, name, value, min, max);
    }
    out = number;
    return true;
}

bool floatValue(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                const char* value, float& out) {
    float number = 0;
    if (!shortDecimal(value, number) && !parseWhole(std::string_view(value), number)) {
        if (*tmxFindReference(value) == 0) {
            return valueFault(document, node, name, value, "a number");
        }
        const std::string text = tmxUnescaped(value);
        if (!parseWhole(std::string_view(text), number)) {
            return valueFault(document, node, name, text.c_str(), "a number");
        }
    }
    out = number;
    return true;
}

} // namespace tmx_detail

bool tmxGidValue(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                 const char* value, std::uint32_t& out) {
    std::uint32_t number = 0;
    if (!parseWhole(std::string_view(value), number)) {
        const std::string text = tmxUnescaped(value);
        if (!parseWhole(std::string_view(text), number)) {
            return valueFault(document, node, name, text.c_str(), "an unsigned 32-bit number");
        }
    }
    out = number;
    return true;
}

bool tmxOpacity(const XmlDocument& document, const pugi::xml_node& node, const char* opacity, float& out) {
    out = 1.0f;
    if (opacity != nullptr && !tmxFloatValue(document, node, "opacity", opacity, out)) {
        return false;
    }
    out = std::clamp(out, 0.0f, 1.0f);
    return true;
}

std::string tmxUnescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t taken = text[i] == '&' ? replaceReference(text.substr(i), out) : 0;
        if (taken == 0) {
            out += text[i++];
        } else {
            i += taken;
        }
    }
    // pugixml writes "&#0;" as a NUL, where every reader of its text stops.
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

// "\r\n" and a lone "\r" as "\n", as pugixml's parse_eol turns them in text.
std::string withUnixLineEnds(const char* text) {
    std::string out;
    for (; *text != 0; ++text) {
        if (*text != '\r') {
            out += *text;
        } else if (text[1] != '\n') {
            out += '\n';
        }
    }
    return out;
}

void tmxAssignElementText(std::string& out, const pugi::xml_node& element) {
    for (const pugi::xml_node child : tmxEachChild(element)) {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            out = withUnixLineEnds(child.value());
            // References are not replaced inside CDATA.
            if (type == pugi::node_pcdata && *tmxFindReference(out.c_str()) != 0) {
                out = tmxUnescaped(out);
            }
            return;
        }
    }
    out.clear();
}

bool tmxVisible(const char* visible) {
    std::string storage;
    return visible == nullptr || tmxUnescapedView(visible, storage) != "0";
}

TmxProperties tmxPropertiesOf(const pugi::xml_node& list) {
    TmxProperties properties;
    std::string storage;
    for (const pugi::xml_node property : tmxEachChild(list)) {
        if (!tmxNameIs(property.name(), "property")) {
            continue;
        }
        const auto [name, type, value] = tmxAttributes<"name", "type", "value">(property);
        TmxProperty item;
        tmxAssign(item.name, name);
        item.type = tmxPropertyType(tmxUnescapedView(type, storage));
        // A multi-line string is written as the element's text instead of a value attribute.
        if (value != nullptr) {
            tmxAssign(item.value, value);
        } else {
            tmxAssignElementText(item.value, property);
        }
        properties.add(std::move(item));
    }
    return properties;
}

} // namespace engine
