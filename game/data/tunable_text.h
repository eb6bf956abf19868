#pragma once

#include <string_view>

namespace game {

// How the tunables' text turns into numbers and flags. Each reads as much of the text as makes
// sense and gives its zero for the rest, so a hand-edited file with a stray letter still loads.

// Leading white space, an optional sign, then the decimal digits up to the first other character:
// "12abc" gives 12, " -7" gives -7, "abc" and "" give 0. A number beyond the range of int is held
// at the nearest limit.
int leadingInteger(std::string_view text);

// Leading white space, then the longest decimal number ("2.5", "-1e3", ".5") at the start of the
// text; 0 when there is none, and for infinities, NaN and numbers a float cannot hold.
float leadingNumber(std::string_view text);

// False for "", "0" and "false"; true for every other text.
bool textMeansTrue(std::string_view text);

} // namespace game
