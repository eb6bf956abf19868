// prove_campaign [--seeds N] [--stages N] [--jobs N] [--out FILE] RES: plays the campaign with seeds
// 1 to N, each in a process of its own, at most --jobs at once (default: the machine's cores), and
// writes the table (Markdown) to FILE, or to the standard output.

#include "tools/prove/campaign.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Child {
    int seed = 0;
    int pipe = -1;
    std::string text;
};

// Plays one seed's campaign in a child process, which writes its results line into a pipe.
Child startSeed(int seed, int stages, const std::string& resources) {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(ends[0]);
        const std::string line =
            prove::resultsLine(prove::playCampaign(static_cast<unsigned>(seed), stages, resources)) + "\n";
        std::size_t written = 0;
        while (written < line.size()) {
            const ssize_t now = write(ends[1], line.data() + written, line.size() - written);
            if (now <= 0) {
                break;
            }
            written += static_cast<std::size_t>(now);
        }
        close(ends[1]);
        std::fprintf(stderr, "prove: seed %d played\n", seed);
        _exit(0);
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return {};
    }
    return {seed, ends[0], {}};
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got = read(fd, buffer, sizeof buffer); got > 0; got = read(fd, buffer, sizeof buffer)) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    int seeds = 5;
    int stages = 24;
    long jobs = sysconf(_SC_NPROCESSORS_ONLN);
    std::string outFile;
    std::string resources;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--seeds" && hasValue) {
            seeds = std::atoi(argv[++i]);
        } else if (argument == "--stages" && hasValue) {
            stages = std::atoi(argv[++i]);
        } else if (argument == "--jobs" && hasValue) {
            jobs = std::atol(argv[++i]);
        } else if (argument == "--out" && hasValue) {
            outFile = argv[++i];
        } else {
            resources = argument;
        }
    }
    if (resources.empty() || seeds < 1 || stages < 1 || stages > 24 || jobs < 1) {
        std::fprintf(stderr,
                     "usage: prove_campaign [--seeds N] [--stages 1-24] [--jobs N] [--out FILE] RES\n");
        return 2;
    }
    // The game's own lines would drown the table.
    engine::setLogSink([](std::string_view) {});

    // Seeds play side by side, each in a process of its own (the game's state is the process's).
    std::map<int, std::vector<prove::StageResult>> bySeed;
    std::vector<Child> running;
    int next = 1;
    while (next <= seeds || !running.empty()) {
        while (next <= seeds && static_cast<long>(running.size()) < jobs) {
            Child child = startSeed(next, stages, resources);
            if (child.pipe < 0) {
                std::fprintf(stderr, "prove: cannot start the process of seed %d\n", next);
                return 2;
            }
            running.push_back(child);
            ++next;
        }
        // The oldest first: its pipe closes when its campaign is over.
        Child done = running.front();
        running.erase(running.begin());
        bySeed[done.seed] = prove::resultsOfLine(readAll(done.pipe));
        int status = 0;
        wait(&status);
    }
    std::vector<std::vector<prove::StageResult>> campaigns;
    for (auto& [seed, results] : bySeed) {
        campaigns.push_back(std::move(results));
    }

    engine::ResourcePaths::shared().addSearchPath(resources);
    std::vector<std::uint64_t> limits;
    for (int stage = 0; stage < stages; ++stage) {
        limits.push_back(prove::stageLimitFrames(stage));
    }
    const std::string table = prove::campaignTable(campaigns, limits);
    if (outFile.empty()) {
        std::cout << table;
    } else {
        std::ofstream(outFile) << table;
        std::fprintf(stderr, "prove: the table is in %s\n", outFile.c_str());
    }
    // The exit status says whether every stage was won on most seeds.
    return table.find("| no |") == std::string::npos ? 0 : 1;
}
