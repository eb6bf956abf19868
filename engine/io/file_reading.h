#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// What reading a whole file gave: its text, or why there is none.
struct FileText {
    std::optional<std::string> text;
    // Nothing is at the path (no problem for a file that may be missing, like the settings).
    bool missing = false;
    // Otherwise, when `text` is empty: why, as the end of a sentence about the file ("is a named
    // pipe, not a plain file", "is larger than 65536 bytes").
    std::string problem;
};

// Reads a whole file of at most `maxBytes`. Only plain files are read (a link to one is one): a pipe
// or a device in its place is refused before anything is read from it, so it can neither block the
// game nor pour endless bytes into it, and a file larger than its kind can be is refused unread.
FileText readPlainFile(const std::string& path, std::size_t maxBytes);

// The largest files of each kind the game reads whole. Raising one lets a bigger file in, and lets a
// bigger mistake take that much memory.
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
inline constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxReplayBytes = 64 * 1024 * 1024;
inline constexpr std::size_t kMaxResourceBytes = 64 * 1024 * 1024;

} // namespace engine
