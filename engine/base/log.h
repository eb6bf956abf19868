#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How much a line matters. Every line reaches the sink whatever its level (tests and the script
// driver read them all); only the console leaves out lines below its threshold, so a player's
// terminal shows what went wrong and not the frame-by-frame chatter.
//   Debug    the game's own trace lines ("music on", a scene being entered, a run's result) and
//            per-frame or per-touch detail (a tap's coordinates)
//   Info     news that is no fault (the defaults written to a new settings file, a replay saved)
//   Warning  something a player or maintainer should know: a broken file, a missing device
//   Error    the game cannot go on as asked (no display for a window)
enum class LogLevel { Debug, Info, Warning, Error };

// Every line the engine or the game logs goes through one sink. The default sink writes the line and
// a newline to stderr; tests and the script driver swap in their own to read what was said.
using LogSink = std::function<void(std::string_view line)>;

// The engine logs almost only when something is wrong, so a line without a level is a Warning.
void log(std::string_view line);
void log(LogLevel level, std::string_view line);
inline void logDebug(std::string_view line) {
    log(LogLevel::Debug, line);
}
inline void logInfo(std::string_view line) {
    log(LogLevel::Info, line);
}
inline void logError(std::string_view line) {
    log(LogLevel::Error, line);
}

// printf-style convenience for lines that carry numbers or names (Warning, or the level given).
[[gnu::format(printf, 1, 2)]] void logf(const char* format, ...);
[[gnu::format(printf, 2, 3)]] void logf(LogLevel level, const char* format, ...);

// Replaces the sink; an empty function restores the stderr sink. Returns the previous sink.
LogSink setLogSink(LogSink sink);

// The lowest level the stderr sink writes. Debug (everything) by default; the desktop game raises
// it to Warning unless it runs with --verbose. A sink set with setLogSink sees every level.
void setConsoleLevel(LogLevel level);
LogLevel consoleLevel();

// Collects every line logged while it lives, then restores the sink it replaced.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

} // namespace engine
