#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The "type" attribute of a Tiled <property>; string when none is given.
enum class TmxPropertyType { String, Int, Float, Bool, Color, File, Object, Class };

struct TmxProperty {
    std::string name;
    TmxPropertyType type = TmxPropertyType::String;
    // The value as written in the file (a multi-line string is the element's text).
    std::string value;
};

// The custom properties of a map, a tile, a layer or an object, in file order.
class TmxProperties {
public:
    const TmxProperty* find(std::string_view name) const;
    // The value's text, or empty text when there is no such property.
    const std::string& text(std::string_view name) const;
    // The value read as an integer the way the game reads tile properties: the leading optional
    // sign and digits of its text ("12abc" gives 12, "abc" gives 0); `fallback` when missing.
    int integer(std::string_view name, int fallback = 0) const;

    bool empty() const { return items_.empty(); }
    std::size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Adds a property; a second one of the same name replaces the first in its place.
    void add(TmxProperty property);

private:
    std::vector<TmxProperty> items_;
};

// Parses a Tiled type name; unknown names read as string, the type the value is read as anyway.
TmxPropertyType tmxPropertyType(std::string_view name);
// Leading sign and digits of `text` as an int, 0 when there are none; pinned to the int range.
int leadingInteger(std::string_view text);

} // namespace engine
