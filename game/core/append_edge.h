#pragma once

namespace game {

// A new map segment is appended once the last one's left edge is below this x, so the world always
// reaches at least 1100 points to the right of the screen's left edge; the background's row of tiles
// is extended by the same rule. Lowering it below 800 − a tile's width opens a gap.
inline constexpr float kAppendBeforeX = 300;

} // namespace game
