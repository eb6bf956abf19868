#include "engine/tilemap/tmx_xml.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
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
        if (*tmxFindUnparsed(value) == 0) {
            return rangeFault(document, node, name, value, min, max);
        }
        const std::string text = tmxAttributeText(value);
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
        if (*tmxFindUnparsed(value) == 0) {
            return valueFault(document, node, name, value, "a number");
        }
        const std::string text = tmxAttributeText(value);
        if (!parseWhole(std::string_view(text), number)) {
            return valueFault(document, node, name, text.c_str(), "a number");
        }
    }
    // "nan" and "inf" read as numbers, but no position, size or opacity is one.
    if (!std::isfinite(number)) {
        return valueFault(document, node, name, tmxAttributeText(value).c_str(), "a finite number");
    }
    out = number;
    return true;
}

} // namespace tmx_detail

bool tmxGidValue(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                 const char* value, std::uint32_t& out) {
    std::uint32_t number = 0;
    if (!parseWhole(std::string_view(value), number)) {
        const std::string text = tmxAttributeText(value);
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

bool tmxVisible(const char* visible) {
    std::string storage;
    return visible == nullptr || tmxAttributeView(visible, storage) != "0";
}

namespace {

// One <property>, returned straight into TmxProperties::add's parameter.
TmxProperty propertyOf(const pugi::xml_node& property, std::string& storage) {
    const auto [name, type, value] = tmxAttributes<"name", "type", "value">(property);
    TmxProperty item;
    tmxAssign(item.name, name);
    item.type = tmxPropertyType(tmxAttributeView(type, storage));
    // A multi-line string is written as the element's text instead of a value attribute.
    if (value != nullptr) {
        tmxAssign(item.value, value);
    } else {
        tmxAssignElementText(item.value, property);
    }
    return item;
}

} // namespace

TmxProperties tmxPropertiesOf(const pugi::xml_node& list) {
    TmxProperties properties;
    std::string storage;
    for (const pugi::xml_node property : tmxEachChild(list)) {
        if (tmxNameIs(property.name(), "property")) {
            properties.add(propertyOf(property, storage));
        }
    }
    return properties;
}

} // namespace engine
