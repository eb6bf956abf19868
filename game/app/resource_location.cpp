/*
 * Finds the executable's folder and, from it, the resource folder.
 */
#include "game/app/resource_location.h"

#include <filesystem>

namespace game {

namespace fs = std::filesystem;

std::string executableFolder(const char* argv0) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    // When the link cannot be read, the path falls back to argv0, or to the current folder when
    // that is null.
    if (error || self.empty()) {
        self = fs::absolute(argv0 != nullptr ? fs::path(argv0) : fs::path("."), error);
    }
    return self.parent_path().string();
}

std::string findShippedResources(const std::string& folder) {
    const fs::path base(folder);
    // For /opt/game/bin this tries /opt/game/bin/Res, then /opt/game/share/jadedash/Res; the first
    // existing folder wins.
    for (const fs::path& candidate : {base / "Res", base.parent_path() / "share" / "jadedash" / "Res"}) {
        std::error_code error;
        if (fs::is_directory(candidate, error)) {
            return candidate.lexically_normal().string();
        }
    }
    return {};
}

} // namespace game
