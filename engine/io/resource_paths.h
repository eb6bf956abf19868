#pragma once

#include "engine/io/bytes.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the game's files are found. A file is asked for by its name relative to the resource
// folders ("jump.ogg", "maps/s_1.tmx", "fire (1).png"); the folders are searched in order and the
// first one holding a regular file of that name wins. Overlay folders (`--resources DIR`, a
// player's mod or a test's fixtures) come before every ordinary search folder, in the order they
// were added, so they override shipped files by name.
//
// Names are taken literally: spaces, parentheses and other characters are part of the name. A name
// that tries to leave the search folders, being absolute or holding a ".." component, is refused
// and logged once.
class ResourcePaths {
public:
    static ResourcePaths& shared();

    // Appends an ordinary search folder (the shipped "Res"). Folders are kept as absolute paths, so
    // a relative folder is taken relative to the working directory at the time it is added.
    void addSearchPath(const std::string& folder);
    // Puts a folder in front of every ordinary search folder, after overlays added before it.
    void addOverlay(const std::string& folder);
    // Every folder in search order: overlays first, then the ordinary folders.
    std::vector<std::string> searchOrder() const;

    // The full path of the first existing file called `name`, or empty when there is none or the
    // name is refused.
    std::string fullPathFor(std::string_view name) const;
    bool exists(std::string_view name) const { return !fullPathFor(name).empty(); }
    // The whole file called `name`, or nothing when it is missing, refused or unreadable.
    std::optional<Bytes> readFile(std::string_view name) const;

    // Forgets every folder (tests set up their own).
    void reset();
    // Grows every time the folders change, so caches that remember where names led can tell that
    // their answers may be stale.
    std::uint64_t generation() const { return generation_; }

    // True when `name` stays inside the search folders (not absolute, no ".." component, not
    // empty, no NUL byte).
    static bool isAcceptableName(std::string_view name);
    // The name of a file referenced as `reference` from inside the file called `baseName` (a
    // tileset named by a map, an image named by a tileset): resolved against the folder of
    // `baseName` and made plain ("a/b/../c.png" becomes "a/c.png"). Nothing when the reference is
    // absolute or climbs out of the search folders.
    static std::optional<std::string> resolveRelative(std::string_view baseName, std::string_view reference);
    // Reads a file by its full path (one returned by `fullPathFor`).
    static std::optional<Bytes> readPath(const std::string& fullPath);

private:
    bool acceptOrLog(std::string_view name) const;
    static std::string absoluteFolder(const std::string& folder);

    std::vector<std::string> overlays_;
    std::vector<std::string> folders_;
    std::uint64_t generation_ = 0;
    // Refused names already logged, so a name asked for every frame is reported once.
    mutable std::set<std::string, std::less<>> refusedLogged_;
};

} // namespace engine
