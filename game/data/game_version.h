#pragma once

namespace game {

// Which release this is: the version (the project's, set with the build) and the version code, the
// whole number the cover's version notice shows. Both come from the top of CMakeLists.txt, so
// `--version` and the notice cannot disagree.
inline constexpr const char* kVersionName = JADE_VERSION;
inline constexpr int kVersionCode = JADE_VERSION_CODE;

} // namespace game
