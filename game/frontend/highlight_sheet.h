#pragma once

namespace game {

// The sprite sheet of the glow over the shop's gold-store button. The cover loads it at launch into
// the shared frame cache; the shop finds the frames there (and loads the sheet itself when it was
// reached without the cover).
inline constexpr const char* kHighlightSheet = "highlight.plist";

} // namespace game
