#pragma once

#include "engine/io/xml_document.h"
#include "engine/tilemap/tmx_properties.h"
#include "engine/tilemap/tmx_text.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// True when the NUL-terminated `name` is `wanted`. It stops at the first character that differs
// (usually the first); with `wanted` a constant it compiles to a few compares with immediates,
// which makes telling an element's attribute or child names apart far cheaper than strcmp.
[[gnu::always_inline]] inline bool tmxNameIs(const char* name, std::string_view wanted) {
    for (const char c : wanted) {
        if (*name++ != c) {
            return false;
        }
    }
    return *name == 0;
}

// pugixml's handles hold one pointer each, and asking one whether it is null is a call into the
// library. The loops below run once per attribute and per child of every element, so they look at
// the pointer themselves.
template <class Handle> bool tmxIsNull(const Handle& handle) {
    static_assert(sizeof(Handle) == sizeof(void*) && std::is_trivially_copyable_v<Handle>);
    return std::bit_cast<const void*>(handle) == nullptr;
}

// A range over the children of a node (Next = next_sibling) or its attributes (next_attribute):
//   for (const pugi::xml_node child : tmxEachChild(node)) …
template <class Handle, Handle (Handle::*Next)() const> struct TmxSiblings {
    struct Iterator {
        Handle handle;
        Handle operator*() const { return handle; }
        Iterator& operator++() {
            handle = (handle.*Next)();
            return *this;
        }
        bool operator!=(std::default_sentinel_t) const { return !tmxIsNull(handle); }
    };
    Handle first;
    Iterator begin() const { return {first}; }
    std::default_sentinel_t end() const { return {}; }
};
inline auto tmxEachChild(const pugi::xml_node& node) {
    return TmxSiblings<pugi::xml_node, &pugi::xml_node::next_sibling>{node.first_child()};
}
inline auto tmxEachAttribute(const pugi::xml_node& node) {
    return TmxSiblings<pugi::xml_attribute, &pugi::xml_attribute::next_attribute>{node.first_attribute()};
}

// An attribute name fixed at compile time (see tmxAttributes).
template <std::size_t N> struct TmxName {
    consteval TmxName(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
    char text[N] = {};
};

namespace tmx_detail {
// Tries the names in order and keeps the value under the first that matches, unless an earlier
// attribute of that name was kept already.
template <TmxName... Names, std::size_t... I>
[[gnu::always_inline]] inline void keepIfWanted(const pugi::xml_attribute& attribute,
                                                std::array<const char*, sizeof...(Names)>& values,
                                                std::index_sequence<I...>) {
    const char* name = attribute.name();
    (void)((tmxNameIs(name, Names.view()) && (values[I] != nullptr || (values[I] = attribute.value()))) ||
           ...);
}
} // namespace tmx_detail

// The values of the attributes of `node` called Names, in that order, found in one pass over its
// attribute list; null for one that is absent, and the first of two with one name wins, as in a
// lookup by name. Readers want several attributes of each element, and looking each up by name
// would walk the list (one pugixml call per step) once per name. Use:
//   const auto [width, height] = tmxAttributes<"width", "height">(node);
template <TmxName... Names>
std::array<const char*, sizeof...(Names)> tmxAttributes(const pugi::xml_node& node) {
    std::array<const char*, sizeof...(Names)> values{};
    for (const pugi::xml_attribute attribute : tmxEachAttribute(node)) {
        tmx_detail::keepIfWanted<Names...>(attribute, values, std::make_index_sequence<sizeof...(Names)>());
    }
    return values;
}

// The first child of `node` called `name`; null when there is none.
inline pugi::xml_node tmxChild(const pugi::xml_node& node, std::string_view name) {
    for (const pugi::xml_node child : tmxEachChild(node)) {
        if (tmxNameIs(child.name(), name)) {
            return child;
        }
    }
    return {};
}

namespace tmx_detail {
// A plain number of one to nine digits ("32", "100"), the form nearly every number in a map takes,
// read here where the readers below are inlined; anything else (a sign, a point, a reference, a
// fault) is left to their full, out-of-line forms.
[[gnu::always_inline]] inline bool plainNumber(const char* text, std::uint32_t& out) {
    constexpr std::ptrdiff_t kMostDigits = 9;
    std::uint32_t value = static_cast<unsigned char>(*text) - static_cast<unsigned>('0');
    if (value > 9) {
        return false;
    }
    const char* p = text + 1;
    for (std::uint32_t digit = 0; (digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0')) <= 9;
         ++p) {
        value = value * 10 + digit;
    }
    if (*p != 0 || p - text > kMostDigits) {
        return false;
    }
    out = value;
    return true;
}

bool intValue(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
              const char* value, int min, int max, int& out);
bool floatValue(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                const char* value, float& out);
bool missingFault(const XmlDocument& document, const pugi::xml_node& node, std::string_view name);
} // namespace tmx_detail

// Readers of TMX attribute values (as tmxAttributes gives them) that check what they read. Each
// logs one fault at the element ("file:line:column: <layer> attribute width="x" is not …") and
// returns false when the value is malformed or out of its range. The optional forms leave `out`
// unchanged when the value is absent (null); the required form says the attribute is missing.
inline bool tmxIntValue(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                        const char* value, int min, int max, int& out) {
    std::uint32_t plain = 0;
    if (tmx_detail::plainNumber(value, plain) && plain >= static_cast<long long>(min) &&
        plain <= static_cast<long long>(max)) {
        out = static_cast<int>(plain);
        return true;
    }
    return tmx_detail::intValue(document, node, name, value, min, max, out);
}
inline bool tmxFloatValue(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                          const char* value, float& out) {
    std::uint32_t plain = 0;
    if (tmx_detail::plainNumber(value, plain)) {
        // Converting the exact integer rounds it the way reading its digits as a float does.
        out = static_cast<float>(plain);
        return true;
    }
    return tmx_detail::floatValue(document, node, name, value, out);
}
bool tmxGidValue(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                 const char* value, std::uint32_t& out);

inline bool tmxRequiredInt(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                           const char* value, int min, int max, int& out) {
    return value != nullptr ? tmxIntValue(document, node, name, value, min, max, out)
                            : tmx_detail::missingFault(document, node, name);
}
inline bool tmxOptionalInt(const XmlDocument& document, const pugi::xml_node& node, std::string_view name,
                           const char* value, int min, int max, int& out) {
    return value == nullptr || tmxIntValue(document, node, name, value, min, max, out);
}
// visible="0" hides; anything else (or nothing) shows.
bool tmxVisible(const char* visible);
// opacity in [0, 1], 1 when absent.
bool tmxOpacity(const XmlDocument& document, const pugi::xml_node& node, const char* opacity, float& out);

// The properties of a <properties> element (empty for a null node).
TmxProperties tmxPropertiesOf(const pugi::xml_node& properties);

} // namespace engine
