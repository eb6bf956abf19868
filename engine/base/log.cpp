/*
 * Routes each logged line to one process-wide sink, or to stderr when none is set. The formatted
 * variants build their text first and then go through the same log() call. LogCapture borrows the
 * sink for its lifetime by swapping itself in and putting the previous one back.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {
namespace {

// Built on first use, so code running during static initialisation can already log.
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

LogLevel& currentConsoleLevel() {
    static LogLevel level = LogLevel::Debug;
    return level;
}

void writeToStderr(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

// Lines longer than this are cut; no line of the game comes near it.
constexpr std::size_t kFormattedLineLimit = 1024;

void logFormatted(LogLevel level, const char* format, va_list args) {
    char buffer[kFormattedLineLimit];
    // Cuts the text to 1023 characters and still ends it with a zero, so the buffer is valid as a
    // string.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    log(level, buffer);
}

} // namespace

void log(std::string_view line) {
    log(LogLevel::Warning, line);
}

void log(LogLevel level, std::string_view line) {
    if (auto& sink = currentSink()) {
        sink(line);
    } else if (level >= currentConsoleLevel()) {
        writeToStderr(line);
    }
}

void logf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(LogLevel::Warning, format, args);
    va_end(args);
}

void logf(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatted(level, format, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void setConsoleLevel(LogLevel level) {
    currentConsoleLevel() = level;
}

LogLevel consoleLevel() {
    return currentConsoleLevel();
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address while it lives.
    previous_ = setLogSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, or a finished one would be put back as the sink.
    setLogSink(std::move(previous_));
}

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace engine
