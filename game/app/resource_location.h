#pragma once

#include <string>

namespace game {

// The folder of the running executable (from /proc/self/exe, else from `argv0`).
std::string executableFolder(const char* argv0);

// Where the shipped Res/ is for an executable in `executableFolder`: beside it (a build tree), or
// under share/jadedash/Res of its prefix (an installed game). Empty when neither exists.
std::string findShippedResources(const std::string& executableFolder);

} // namespace game
