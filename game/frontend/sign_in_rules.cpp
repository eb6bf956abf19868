#include "game/frontend/sign_in_rules.h"

namespace game::sign_in {

Decision decide(int preDay, int keepDay, LocalDate date) {
    Decision decision;
    decision.today = date.dayOfYear();
    // A stored place outside the row (a save edited by hand) starts the row again rather than
    // reading a reward that does not exist.
    const int place = keepDay >= 0 && keepDay < kDaysInRow ? keepDay : 0;
    const bool everSigned = preDay != kNeverSigned;
    if (everSigned && preDay == date.previous().dayOfYear()) {
        decision.standing = Standing::NextInRow;
        decision.dayIndex = place;
        decision.highlightCell = place;
        decision.open = true;
    } else if (everSigned && preDay == decision.today) {
        decision.standing = Standing::SignedToday;
        decision.dayIndex = place;
        // The cell signed last: the seventh after a full row.
        decision.highlightCell = place == 0 ? kDaysInRow - 1 : place - 1;
        decision.open = false;
    } else {
        decision.standing = Standing::RowRestarts;
        decision.dayIndex = 0;
        decision.highlightCell = 0;
        decision.open = true;
    }
    return decision;
}

} // namespace game::sign_in
