#include "game/data/saved_state.h"

#include "engine/io/saved_store.h"

#include <algorithm>
#include <climits>

namespace game {

bool SavedState::getBool(std::string_view key, bool defaultValue) {
    return engine::SavedStore::shared().getBool(key, defaultValue);
}

int SavedState::getInt(std::string_view key, int defaultValue) {
    return engine::SavedStore::shared().getInt(key, defaultValue);
}

void SavedState::setBool(std::string_view key, bool value) {
    engine::SavedStore::shared().setBool(key, value);
}

void SavedState::setInt(std::string_view key, int value) {
    engine::SavedStore::shared().setInt(key, value);
}

int SavedState::addToInt(std::string_view key, int delta, int defaultValue) {
    // Summed in a wider type and held to the range of int, so a counter pushed past its limit stays
    // at the limit instead of wrapping round to a negative amount of gold.
    const long long sum = static_cast<long long>(getInt(key, defaultValue)) + delta;
    const int value = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    setInt(key, value);
    return value;
}

int SavedState::addToCount(std::string_view key, int delta, int defaultValue) {
    const long long held = std::max(getInt(key, defaultValue), 0);
    const long long sum = std::clamp<long long>(held + delta, 0, INT_MAX);
    setInt(key, static_cast<int>(sum));
    return static_cast<int>(sum);
}

} // namespace game
