#pragma once

#include "engine/io/bytes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

// One value of an Apple XML property list: a dictionary (keys kept in file order), an array, or a
// scalar (string, integer, real, boolean, date kept as its ISO 8601 text, data as bytes).
class PlistValue {
public:
    enum class Type { String, Integer, Real, Boolean, Date, Data, Array, Dict };

    PlistValue() = default; // an empty string
    static PlistValue string(std::string text);
    static PlistValue integer(std::int64_t value);
    static PlistValue real(double value);
    static PlistValue boolean(bool value);
    static PlistValue date(std::string isoText);
    static PlistValue data(Bytes bytes);
    static PlistValue array();
    static PlistValue dict();

    Type type() const { return type_; }
    bool isScalar() const { return type_ != Type::Array && type_ != Type::Dict; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }

    // Any scalar as text: strings and dates as they are, integers in decimal, reals as the
    // shortest text that reads back to the same number, booleans as "true" / "false", data as its
    // raw bytes. A dictionary or an array gives empty text.
    std::string asText() const;

    // The typed contents; each gives its zero when the value is of another type.
    std::int64_t asInteger() const;
    double asReal() const;
    bool asBoolean() const;
    const Bytes& asData() const;

    // Dictionary: the value under `key`, or null (also when this is not a dictionary).
    const PlistValue* find(std::string_view key) const;
    // Array elements or dictionary values, in file order.
    std::size_t size() const { return items_.size(); }
    const PlistValue& at(std::size_t index) const { return items_.at(index); }
    const std::vector<PlistValue>& items() const { return items_; }
    // Dictionary keys in file order (parallel to `items`).
    const std::vector<std::string>& keys() const { return keys_; }

    // Building. `set` on a key already present replaces its value and keeps its place.
    void append(PlistValue value);
    void set(std::string key, PlistValue value);

private:
    std::size_t indexOf(std::string_view key) const;

    Type type_ = Type::String;
    std::variant<std::string, std::int64_t, double, bool, Bytes> scalar_;
    std::vector<std::string> keys_;
    std::vector<PlistValue> items_;
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Index = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;
    // Large dictionaries (a sprite sheet's frames) get a hash index; small ones are searched in order.
    std::shared_ptr<Index> index_;
};

// Reads the property list called `name` through the resource paths. On a missing file or a fault
// in it, logs one line naming the file (and "line:column" for faults in the XML) and returns nothing.
std::optional<PlistValue> loadPlist(std::string_view name);
// Parses a property list held in memory; `label` names it in the log.
std::optional<PlistValue> parsePlist(std::span<const std::uint8_t> bytes, const std::string& label);

} // namespace engine
