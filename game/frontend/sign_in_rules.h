#pragma once

#include "game/core/game_clock.h"

#include <array>

namespace game {

// The seven-day reward row of the daily sign-in and the rule that decides where today stands in it.
namespace sign_in {

inline constexpr int kDaysInRow = 7;
// Gold for signing on day 1 to 7 of the row.
inline constexpr std::array<int, kDaysInRow> kRewards{300, 500, 800, 1000, 1200, 1400, 1600};

// What "preDay" reads when the player has never signed: no day of the year, so a new player who
// first starts on 1 January is not taken for one who signed that day.
inline constexpr int kNeverSigned = -1;

enum class Standing {
    // The day after the last sign-in: the row goes on.
    NextInRow,
    // Signed already today: nothing to offer.
    SignedToday,
    // A day missed, a new player, or a clock set back: the row starts again at day 1.
    RowRestarts,
};

struct Decision {
    Standing standing = Standing::RowRestarts;
    // Today's day of the year, 0 to 365.
    int today = 0;
    // Place of today's sign-in in the row, 0 to 6.
    int dayIndex = 0;
    // The cell that carries today's highlight.
    int highlightCell = 0;
    // Whether the board is to be offered.
    bool open = false;
};

// `preDay` is the day of the year of the last sign-in (kNeverSigned if none), `keepDay` the place of
// the next sign-in as stored. The day before 1 January is 31 December of the year before, so a row
// signed on 31 December goes on on 1 January.
Decision decide(int preDay, int keepDay, LocalDate today);

} // namespace sign_in
} // namespace game
