#pragma once

#include <string_view>

namespace game {

// The counts of the run's two items, "bolus" (power pills) and "defense" (shields), as the saved
// state holds them. A count is never stored below 0, and one that is (a save written before this
// rule, when the tutorial's free pill could leave -1) reads as 0: empty.

// How many of the item saved under `key` the player owns; 0 when the store holds 0 or less.
int itemCount(std::string_view key);
// Uses one of the item: the count goes down by one, never below 0.
void spendItem(std::string_view key);
// Adds `pack` items to what the player owns (an empty count, whatever the store held, counts as 0).
void addItems(std::string_view key, int pack);

} // namespace game
