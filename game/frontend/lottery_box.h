#pragma once

namespace game {

// The lottery box of the shop: its price, the draw that forces the first box, and the prize table.
namespace lottery_box {

// Gold charged for one box. The tunable "Price_Box" is only the price shown in the shop.
inline constexpr int kPrice = 800;
// Draws are rand() % kDrawRange, 0 to 99: each number is one percent of the boxes.
inline constexpr int kDrawRange = 100;
// The draw the first box ever opened is given, whatever rand() said: prize 3, 800 gold, so a new
// player's first box pays its price back.
inline constexpr int kFirstBoxDraw = 87;
// Prize numbers run 0 to kPrizeCount - 1.
inline constexpr int kPrizeCount = 5;

struct Prize {
    // The picture on the prize board.
    const char* picture;
    // The catalogue entry of the item counted up by one, or -1 for a gold prize.
    int itemEntry;
    // Gold added for a gold prize.
    int gold;
};

// The prize number a draw of 0 to 99 gives: 0 to 39 a power pill (0), 40 to 79 a shield (1), 80 to 84
// 400 gold (4), 85 to 89 800 gold (3), 90 to 99 1200 gold (2).
int prizeForDraw(int draw);
// What prize number 0 to 4 is.
const Prize& prize(int number);

} // namespace lottery_box
} // namespace game
