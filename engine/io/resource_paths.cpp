/*
 * Turns resource names into paths on disk and reads the files behind them. A lookup checks the
 * name first, then tries it under the overlays and after them under the ordinary folders, stopping
 * at the first regular file. Reading a name is that lookup followed by a size-limited read of the
 * path found. Resolving a reference works on text alone, without touching the disk, and its result
 * is a name for the same lookup.
 */
#include "engine/io/resource_paths.h"

#include "engine/base/log.h"
#include "engine/io/file_reading.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace engine {
namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// Splits a name at its separators. Backslashes count as separators here so that a name written on
// another system cannot slip a ".." past the check.
std::vector<std::string_view> components(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is pushed too: "a//b" gives "a", "" and
    // "b". The parts are views into `name` and must not outlive its text.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || isSeparator(name[i])) {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows links, so a link to a regular file counts. Any failure reads as no file here,
    // and the search moves on.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

ResourcePaths& ResourcePaths::shared() {
    static ResourcePaths instance;
    return instance;
}

std::string ResourcePaths::absoluteFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(folder, error);
    // Without a usable working directory the folder is kept as it was given.
    if (error) {
        path = folder;
    }
    std::string text = path.lexically_normal().string();
    // Normalising keeps a trailing slash, so "/game/Res/" and "/game/Res" would otherwise pass the
    // duplicate check as two folders. The root "/" keeps its only character.
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

void ResourcePaths::addSearchPath(const std::string& folder) {
    const std::string path = absoluteFolder(folder);
    // A folder already listed keeps its place, and the generation stays the same because no lookup
    // changes.
    if (std::find(folders_.begin(), folders_.end(), path) == folders_.end()) {
        folders_.push_back(path);
        ++generation_;
    }
}

void ResourcePaths::addOverlay(const std::string& folder) {
    const std::string path = absoluteFolder(folder);
    if (std::find(overlays_.begin(), overlays_.end(), path) == overlays_.end()) {
        overlays_.push_back(path);
        ++generation_;
    }
}

std::vector<std::string> ResourcePaths::searchOrder() const {
    std::vector<std::string> order = overlays_;
    order.insert(order.end(), folders_.begin(), folders_.end());
    return order;
}

void ResourcePaths::reset() {
    overlays_.clear();
    folders_.clear();
    refusedLogged_.clear();
    // Counts on instead of returning to 0, since a cache could otherwise meet a number it had
    // already seen with other folders.
    ++generation_;
}

bool ResourcePaths::isAcceptableName(std::string_view name) {
    // The empty test has to come before front(). A NUL would end the path early in c_str(), so the
    // file found would not be the one named.
    if (name.empty() || isSeparator(name.front()) || name.find('\0') != std::string_view::npos) {
        return false;
    }
    const auto parts = components(name);
    // Only a whole component counts: "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    return std::none_of(parts.begin(), parts.end(), [](std::string_view part) { return part == ".."; });
}

bool ResourcePaths::acceptOrLog(std::string_view name) const {
    if (isAcceptableName(name)) {
        return true;
    }
    // The insert succeeds only the first time a name is refused, which limits the log to one line
    // per name until reset().
    if (refusedLogged_.insert(std::string(name)).second) {
        log("resource name refused, it leaves the resource folders: \"" + std::string(name) + "\"");
    }
    return false;
}

std::string ResourcePaths::fullPathFor(std::string_view name) const {
    if (!acceptOrLog(name)) {
        return {};
    }
    std::string candidate;
    for (const auto* list : {&overlays_, &folders_}) {
        for (const std::string& folder : *list) {
            candidate.assign(folder);
            candidate += '/';
            candidate += name;
            if (isRegularFile(candidate)) {
                return candidate;
            }
        }
    }
    return {};
}

std::optional<Bytes> ResourcePaths::readFile(std::string_view name) const {
    const std::string path = fullPathFor(name);
    // Empty stands for both a refused name, already logged, and a name found nowhere, which is not
    // logged here.
    if (path.empty()) {
        return std::nullopt;
    }
    return readPath(path);
}

std::optional<Bytes> ResourcePaths::readPath(const std::string& fullPath) {
    FileText read = readPlainFile(fullPath, kMaxResourceBytes);
    if (!read.text) {
        // A file that is not there is the caller's to report, with what it was looking for.
        if (!read.missing) {
            log("resources: " + fullPath + " " + read.problem);
        }
        return std::nullopt;
    }
    return Bytes(read.text->begin(), read.text->end());
}

std::optional<std::string> ResourcePaths::resolveRelative(std::string_view baseName,
                                                          std::string_view reference) {
    if (reference.empty() || isSeparator(reference.front())) {
        return std::nullopt;
    }
    // Start from the folder part of the base name, then walk the reference one component at a time.
    std::vector<std::string_view> parts;
    for (std::string_view part : components(baseName)) {
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
    }
    // Drops the file's own name: "maps/s_1.tmx" leaves "maps", and a name without a folder leaves
    // nothing.
    if (!parts.empty()) {
        parts.pop_back();
    }
    for (std::string_view part : components(reference)) {
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            // From "maps/s_1.tmx", "../img/a.png" becomes "img/a.png", but "../../a.png" finds no
            // folder left to remove and gives nothing.
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string resolved;
    for (std::string_view part : parts) {
        if (!resolved.empty()) {
            resolved += '/';
        }
        resolved += part;
    }
    // Empty when the reference leads back to the top folder itself, such as ".." from
    // "maps/s_1.tmx". The name check catches a ".." left over from the base name, whose parts were
    // copied without being resolved.
    if (resolved.empty() || !isAcceptableName(resolved)) {
        return std::nullopt;
    }
    return resolved;
}

} // namespace engine
