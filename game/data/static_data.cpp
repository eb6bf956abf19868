/*
 * Loads a property list of tunables once, checks the listed ones against their ranges and answers
 * typed lookups from it. The first sharedStaticData call creates the instance and runs init, which
 * stores the dictionary and then records the keys whose values are unusable. Each typed lookup
 * gets its text from stringFromKey and converts it; intFromKey consults the refused set first,
 * which the other lookups do not.
 */
#include "game/data/static_data.h"

#include "game/data/tunable_keys.h"
#include "game/data/tunable_text.h"

#include "engine/base/log.h"
#include "engine/sprite/sprite_sheet.h"

namespace game {
namespace {

// Returned by reference, so creation and purge assign the same pointer; it starts null.
StaticData*& sharedInstance() {
    static StaticData* instance = nullptr;
    return instance;
}

} // namespace

StaticData* StaticData::sharedStaticData() {
    StaticData*& instance = sharedInstance();
    if (instance == nullptr) {
        instance = new StaticData();
        instance->init();
    }
    return instance;
}

void StaticData::purge() {
    StaticData*& instance = sharedInstance();
    if (instance != nullptr) {
        instance->release();
        // Without this reset the next sharedStaticData call would return the released instance
        // instead of building a new one.
        instance = nullptr;
    }
}

StaticData::~StaticData() = default;

bool StaticData::init() {
    // The property-list reader logs its own line when the file is missing, unreadable or malformed,
    // so those cases need no second line here.
    std::optional<engine::PlistValue> root = engine::loadPlist(staticDataPath_);
    if (root && !root->isDict()) {
        engine::log(staticDataPath_ + ": the tunables are not a dictionary; every tunable reads as 0");
        root.reset();
    }
    dictionary_ = std::move(root);
    // Must follow the assignment above, because the check reads dictionary_.
    refuseUnusableTunables();
    return true;
}

namespace {

// Why a tunable's value cannot be the number it stands for; empty when it can.
std::string problemWith(const engine::PlistValue& value, const TunableRange& range) {
    using Type = engine::PlistValue::Type;
    switch (value.type()) {
    case Type::Array:
        return "is an array, not a number";
    case Type::Dict:
        return "is a dictionary, not a number";
    case Type::Boolean:
    case Type::Date:
    case Type::Data:
        return "is not a number";
    // The remaining kinds are judged by their text, so a string holding 12 passes like a number.
    default:
        break;
    }
    const std::string text = value.asText();
    const int number = leadingInteger(text);
    // Empty text is the zero a missing value reads as, and says nothing wrong.
    if (number == 0 && !text.empty() && text.find('0') == std::string::npos) {
        // A zero from text without any '0' means no number was read: "abc" lands here, while "0"
        // and "12abc" (read as 12) do not.
        return "holds \"" + text + "\", not a number";
    }
    // Both limits are allowed: with 0 to 999, 999 passes and 1000 is refused. leadingInteger
    // clamps huge numbers to the limits of int, so they still fail here.
    if (number < range.min || number > range.max) {
        return "is " + std::to_string(number) + ", outside " + std::to_string(range.min) + " to " +
               std::to_string(range.max);
    }
    return {};
}

} // namespace

void StaticData::refuseUnusableTunables() {
    // Cleared before the early return, so a repeated init that finds no usable file keeps no
    // refusals from the earlier load.
    refused_.clear();
    if (!dictionary_) {
        return;
    }
    for (const TunableRange& range : kTunableRanges) {
        const engine::PlistValue* value = dictionary_->find(range.key);
        if (value == nullptr) {
            // A missing key is neither logged nor refused; its empty text already converts to 0.
            continue;
        }
        if (const std::string problem = problemWith(*value, range); !problem.empty()) {
            engine::log(staticDataPath_ + ": \"" + range.key + "\" " + problem + "; it reads as 0");
            refused_.insert(range.key);
        }
    }
}

std::string StaticData::getStaticDataPath() const {
    return staticDataPath_;
}

std::string StaticData::stringFromKey(std::string key) const {
    if (!dictionary_) {
        return {};
    }
    const engine::PlistValue* value = dictionary_->find(key);
    if (value == nullptr || !value->isScalar()) {
        return {};
    }
    return value->asText();
}

int StaticData::intFromKey(const std::string& key) const {
    if (refused_.contains(key)) {
        return 0;
    }
    return leadingInteger(stringFromKey(key));
}

float StaticData::floatFromKey(const std::string& key) const {
    return leadingNumber(stringFromKey(key));
}

bool StaticData::booleanFromKey(const std::string& key) const {
    return textMeansTrue(stringFromKey(key));
}

engine::Vec2 StaticData::pointFromKey(const std::string& key) const {
    return engine::parsePointText(stringFromKey(key)).value_or(engine::Vec2());
}

engine::Rect StaticData::rectFromKey(const std::string& key) const {
    return engine::parseRectText(stringFromKey(key)).value_or(engine::Rect());
}

engine::Size StaticData::sizeFromKey(const std::string& key) const {
    return engine::parseSizeText(stringFromKey(key)).value_or(engine::Size());
}

} // namespace game
