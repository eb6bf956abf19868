/*
 * Runs the level tool as a child process and turns its exit status and printed text into results.
 * Both compileSegment and locateSegment go through runTool, which finds the program, collects both
 * output streams and then reaps the child. Status 0 means the standard output holds the answer;
 * with anything else compileSegment reports the first error line and locateSegment returns
 * nothing.
 */
#include "game/trial/level_tool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace game {
namespace {

struct ToolOutput {
    // Stays -1 when the tool is not found, a pipe or the fork fails, or the child is ended by a
    // signal, so a caller's test against 0 covers these too.
    int status = -1;
    std::string out;
    std::string err;
};

// Reads a pipe to its end.
std::string drain(int fd) {
    std::string text;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

// Runs the command with `arguments` and waits for it: no shell, so file names need no quoting. The
// standard error is read after the standard output; the command writes little to either.
ToolOutput runTool(const std::vector<std::string>& arguments) {
    ToolOutput result;
    const std::string tool = levelToolPath();
    if (tool.empty()) {
        result.err = "the level tool (tools/segment) is not here";
        return result;
    }
    int out[2];
    int err[2];
    if (pipe(out) != 0) {
        return result;
    }
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    std::vector<std::string> words{tool};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, which must not change until execv has used
    // them.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        close(out[1]);
        close(err[1]);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
        // from the parent.
        _exit(127);
    }
    // While the parent keeps a write end open, drain never sees the end of the pipe and would wait
    // forever.
    close(out[1]);
    close(err[1]);
    if (child < 0) {
        close(out[0]);
        close(err[0]);
        return result;
    }
    result.out = drain(out[0]);
    result.err = drain(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

std::string levelToolPath() {
    if (const char* given = std::getenv("JADEDASH_LEVEL_TOOL"); given != nullptr && *given != '\0') {
        return given;
    }
#ifdef JADE_LEVEL_TOOL
    std::error_code error;
    if (std::filesystem::is_regular_file(JADE_LEVEL_TOOL, error)) {
        return JADE_LEVEL_TOOL;
    }
#endif
    return {};
}

CompiledSegment compileSegment(const std::string& fileOrName, const std::string& outTmx,
                               const std::string& errorPicture) {
    std::vector<std::string> arguments{"compile", fileOrName, outTmx};
    if (!errorPicture.empty()) {
        arguments.insert(arguments.end(), {"--error-picture", errorPicture});
    }
    const ToolOutput run = runTool(arguments);
    CompiledSegment compiled;
    if (run.status != 0) {
        compiled.error = firstLine(run.err);
        if (compiled.error.empty()) {
            compiled.error =
                fileOrName + ": the level tool failed (status " + std::to_string(run.status) + ")";
        }
        return compiled;
    }
    // For example, "s_7 2 my maps/a.txt" gives name "s_7", style 2 and source "my maps/a.txt": the
    // source takes the rest of the line, so it may contain spaces.
    std::istringstream words(run.out);
    words >> compiled.name >> compiled.style;
    std::getline(words >> std::ws, compiled.source);
    compiled.ok = !compiled.name.empty();
    if (!compiled.ok) {
        compiled.error = fileOrName + ": the level tool said nothing";
    }
    return compiled;
}

std::optional<std::string> locateSegment(const std::string& name) {
    const ToolOutput run = runTool({"locate", name});
    if (run.status != 0) {
        return std::nullopt;
    }
    return firstLine(run.out);
}

} // namespace game
