#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every line the engine or the game logs goes through one sink. The default sink writes the line and
// a newline to stderr; tests and the script driver swap in their own to read what was said.
using LogSink = std::function<void(std::string_view line)>;

void log(std::string_view line);

// printf-style convenience for lines that carry numbers or names.
[[gnu::format(printf, 1, 2)]] void logf(const char* format, ...);

// Replaces the sink; an empty function restores the stderr sink. Returns the previous sink.
LogSink setLogSink(LogSink sink);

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
