/*
 * Looks up custom properties by name and turns text into integers and property types. Both text
 * and integer go through find, a linear scan in insertion order, and integer passes the value it
 * finds to leadingInteger. Since add keeps names unique, the first match is the only one.
 */
#include "engine/tilemap/tmx_properties.h"

#include <climits>

namespace engine {

// The pointer aims into items_, so a later add can leave it dangling or change what it points at.
const TmxProperty* TmxProperties::find(std::string_view name) const {
    for (const TmxProperty& property : items_) {
        if (property.name == name) {
            return &property;
        }
    }
    return nullptr;
}

const std::string& TmxProperties::text(std::string_view name) const {
    static const std::string empty;
    const TmxProperty* property = find(name);
    return property != nullptr ? property->value : empty;
}

int TmxProperties::integer(std::string_view name, int fallback) const {
    const TmxProperty* property = find(name);
    // The fallback covers only a missing property; one holding "abc" gives 0.
    return property != nullptr ? leadingInteger(property->value) : fallback;
}

void TmxProperties::add(TmxProperty property) {
    for (TmxProperty& existing : items_) {
        if (existing.name == property.name) {
            existing = std::move(property);
            return;
        }
    }
    items_.push_back(std::move(property));
}

TmxPropertyType tmxPropertyType(std::string_view name) {
    if (name == "int") {
        return TmxPropertyType::Int;
    }
    if (name == "float") {
        return TmxPropertyType::Float;
    }
    if (name == "bool") {
        return TmxPropertyType::Bool;
    }
    if (name == "color") {
        return TmxPropertyType::Color;
    }
    if (name == "file") {
        return TmxPropertyType::File;
    }
    if (name == "object") {
        return TmxPropertyType::Object;
    }
    if (name == "class") {
        return TmxPropertyType::Class;
    }
    return TmxPropertyType::String;
}

int leadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Once value passes INT_MAX further digits are skipped, so it cannot overflow a long long.
        // "-2147483648" reaches 2147483648 and negates to exactly INT_MIN.
        if (value <= INT_MAX) {
            value = value * 10 + (text[i] - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

} // namespace engine
