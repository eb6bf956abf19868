/*
 * Clamps every read of a saved count, so spending stops at 0.
 */
#include "game/data/item_counts.h"

#include "game/data/saved_state.h"

#include <algorithm>

namespace game {

int itemCount(std::string_view key) {
    return std::max(SavedState::getInt(key, 0), 0);
}

void spendItem(std::string_view key) {
    SavedState::setInt(key, std::max(itemCount(key) - 1, 0));
}

void addItems(std::string_view key, int pack) {
    // Stores the clamped count first, so -1 plus 3 gives 3, not 2.
    SavedState::setInt(key, itemCount(key));
    SavedState::addToInt(key, pack, 0);
}

} // namespace game
