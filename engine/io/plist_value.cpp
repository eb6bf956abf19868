/*
 * Builds property list values and reads them back. Each factory sets a type tag together with the
 * matching alternative of one variant, and the accessors test the tag before they take the variant
 * apart, so the two must agree. Dictionaries keep keys and values in two parallel vectors; lookups
 * and replacements both go through one position search, which switches from a scan to a hash index
 * once the dictionary is large.
 */
#include "engine/io/plist.h"

#include <charconv>

namespace engine {
namespace {

// Dictionaries with more keys than this get a hash index; below it a scan in order is as fast.
constexpr std::size_t kIndexedDictSize = 16;

// Gives `asData` something to refer to when the value holds no data, since it returns a reference
// and not a copy.
const Bytes& emptyBytes() {
    static const Bytes empty;
    return empty;
}

std::string shortestText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

// The tag needs no setting here: a default value is already a String.
PlistValue PlistValue::string(std::string text) {
    PlistValue value;
    value.scalar_ = std::move(text);
    return value;
}

PlistValue PlistValue::integer(std::int64_t number) {
    PlistValue value;
    value.type_ = Type::Integer;
    value.scalar_ = number;
    return value;
}

PlistValue PlistValue::real(double number) {
    PlistValue value;
    value.type_ = Type::Real;
    value.scalar_ = number;
    return value;
}

PlistValue PlistValue::boolean(bool flag) {
    PlistValue value;
    value.type_ = Type::Boolean;
    value.scalar_ = flag;
    return value;
}

// Shares the string alternative of the variant; only the tag tells a date from plain text.
PlistValue PlistValue::date(std::string isoText) {
    PlistValue value = string(std::move(isoText));
    value.type_ = Type::Date;
    return value;
}

PlistValue PlistValue::data(Bytes bytes) {
    PlistValue value;
    value.type_ = Type::Data;
    value.scalar_ = std::move(bytes);
    return value;
}

PlistValue PlistValue::array() {
    PlistValue value;
    value.type_ = Type::Array;
    return value;
}

PlistValue PlistValue::dict() {
    PlistValue value;
    value.type_ = Type::Dict;
    return value;
}

std::string PlistValue::asText() const {
    switch (type_) {
    case Type::String:
    case Type::Date:
        return std::get<std::string>(scalar_);
    case Type::Integer:
        return std::to_string(std::get<std::int64_t>(scalar_));
    case Type::Real:
        return shortestText(std::get<double>(scalar_));
    case Type::Boolean:
        return std::get<bool>(scalar_) ? "true" : "false";
    case Type::Data: {
        const Bytes& bytes = std::get<Bytes>(scalar_);
        // Built from a range, so zero bytes inside the data are kept.
        return std::string(bytes.begin(), bytes.end());
    }
    case Type::Array:
    case Type::Dict:
        break;
    }
    return {};
}

// No conversion between types: a Real of 2.0 gives 0 here, not 2.
std::int64_t PlistValue::asInteger() const {
    return type_ == Type::Integer ? std::get<std::int64_t>(scalar_) : 0;
}

double PlistValue::asReal() const {
    return type_ == Type::Real ? std::get<double>(scalar_) : 0.0;
}

bool PlistValue::asBoolean() const {
    return type_ == Type::Boolean && std::get<bool>(scalar_);
}

const Bytes& PlistValue::asData() const {
    return type_ == Type::Data ? std::get<Bytes>(scalar_) : emptyBytes();
}

// Returns the position shared by `keys_` and `items_`, or `keys_.size()` when the key is absent;
// callers test for that by comparing with the size.
std::size_t PlistValue::indexOf(std::string_view key) const {
    if (index_) {
        const auto found = index_->find(key);
        return found == index_->end() ? keys_.size() : found->second;
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            return i;
        }
    }
    return keys_.size();
}

// The pointer leads into `items_`, so adding a key to this dictionary later may leave it dangling.
const PlistValue* PlistValue::find(std::string_view key) const {
    if (type_ != Type::Dict) {
        return nullptr;
    }
    const std::size_t i = indexOf(key);
    return i < items_.size() ? &items_[i] : nullptr;
}

void PlistValue::append(PlistValue value) {
    items_.push_back(std::move(value));
}

void PlistValue::set(std::string key, PlistValue value) {
    const std::size_t existing = indexOf(key);
    if (existing < items_.size()) {
        // The key and its position stay the same, so the index needs no update.
        items_[existing] = std::move(value);
        return;
    }
    keys_.push_back(std::move(key));
    items_.push_back(std::move(value));
    // Copies of a value share its index; the first change after a copy gives this one its own.
    if (index_ && index_.use_count() > 1) {
        index_ = std::make_shared<Index>(*index_);
    }
    // Runs after the split from other copies, or they would find a key at a position their own
    // vectors lack.
    if (index_) {
        index_->emplace(keys_.back(), keys_.size() - 1);
    } else if (keys_.size() > kIndexedDictSize) {
        // Reached first when the 17th key is added; all 17 are entered, and later keys are added
        // one at a time above.
        index_ = std::make_shared<Index>();
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            index_->emplace(keys_[i], i);
        }
    }
}

} // namespace engine
