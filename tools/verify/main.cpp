// The level verifier: proves with the game's own frame that every segment can be crossed unhurt
// from every way the segment before it can hand the runner over, that every jewel lies on a safe
// path, and that a player can read the segment in time (readability.h).
//
//     verify_segments RES_DIR [--style N] [--overlay DIR] [MAP.tmx ...]
//     verify_segments [--resources RES_DIR] [--style N] SEGMENT ...
//
// With RES_DIR and no MAP, the segments of the three map styles are verified, each in a run of its
// style (only style N with --style, so the styles can be verified side by side). MAPs are maps
// found through the resources, verified in a run of the first style (--overlay puts a folder of
// test maps in front of RES_DIR).
// A SEGMENT is a designer's source, a drawing (.txt) or a Tiled map (.tmx), or the name of a
// shipped segment ("s_7"): each is compiled as the build does, with the segment contract, and
// verified in a run of its style (or of style N) against the resources beside the program.
// Every fault is one line naming the file; the exit status is 1 when there is any.

#include "tools/verify/crossing_search.h"
#include "tools/verify/readability.h"
#include "tools/verify/segment_world.h"

#include "game/app/resource_location.h"
#include "game/trial/level_tool.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using verify::CrossingResult;
using verify::JewelCell;
using verify::Pace;
using verify::RunnerState;
using verify::SegmentWorld;

// The stages whose runs use map styles 0, 1 and 2.
constexpr int kStyleStages[] = {0, 1, 2};
constexpr Pace kPaces[] = {Pace::Running, Pace::Big, Pace::BigFull, Pace::Flying};
// The entries of a pace grow by the exits of every segment until no segment adds one; this many
// rounds are allowed before the verifier gives up on a set that does not settle.
constexpr int kMaxEntryRounds = 8;

struct Arguments {
    std::string resources;
    int style = -1;
    std::vector<std::string> overlays;
    std::vector<std::string> files;
    // Designers' sources (or shipped names) to compile and verify one by one.
    std::vector<std::string> segments;
};

bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool parse(int argc, char** argv, Arguments& out) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--overlay" && i + 1 < argc) {
            out.overlays.emplace_back(argv[++i]);
        } else if (arg == "--resources" && i + 1 < argc) {
            out.resources = argv[++i];
        } else if (arg == "--style" && i + 1 < argc) {
            out.style = std::atoi(argv[++i]);
            if (out.style < 0 || out.style >= static_cast<int>(std::size(kStyleStages))) {
                return false;
            }
        } else {
            positional.push_back(arg);
        }
    }
    if (out.resources.empty() && !positional.empty() && isFolder(positional.front())) {
        out.resources = positional.front();
        out.files.assign(positional.begin() + 1, positional.end());
        return true;
    }
    out.segments = positional;
    if (out.resources.empty()) {
        out.resources = game::findShippedResources(game::executableFolder(argv[0]));
    }
    return !out.resources.empty() && !out.segments.empty();
}

std::string describe(const RunnerState& state) {
    return "y " + std::to_string(static_cast<int>(state.y)) + ", speed " +
           std::to_string(static_cast<int>(state.speed)) + ", " + std::to_string(state.jumps) + " taps";
}

// The seed of a pace's entries: how the runner arrives when nothing special happened before.
RunnerState seedOf(SegmentWorld& world, Pace pace) {
    switch (pace) {
    case Pace::Running:
        return world.standing();
    case Pace::Big:
    case Pace::BigFull:
        return world.bigFloor();
    case Pace::Flying:
        return world.lowFlight();
    }
    return world.standing();
}

// Every segment of `files` crossed at `pace` from the entries the others can leave the runner
// in; the results of the last round, from the settled entries.
std::map<std::string, CrossingResult> crossAll(SegmentWorld& world, const std::vector<std::string>& files,
                                               Pace pace, std::set<RunnerState>& entries) {
    std::map<std::string, CrossingResult> results;
    entries = {seedOf(world, pace)};
    // A flight is steered on every frame, so it can hand over at any height and speed; the
    // search starts it from where the game holds a flight left alone, which every flight can
    // reach, and does not grow (thousands of ways in would take minutes a segment).
    const int rounds = pace == Pace::Flying ? 1 : kMaxEntryRounds;
    for (int round = 0; round < rounds; ++round) {
        std::set<RunnerState> grown = entries;
        for (const std::string& file : files) {
            results[file] = verify::searchCrossing(world, file, pace, entries);
            grown.insert(results[file].exits.begin(), results[file].exits.end());
        }
        if (grown == entries || round + 1 == rounds) {
            break;
        }
        entries = std::move(grown);
    }
    return results;
}

// How a segment is named in the report: its source for a designer's file, else its map.
using Labels = std::map<std::string, std::string>;

std::string labelOf(const Labels& labels, const std::string& file) {
    const auto found = labels.find(file);
    return found == labels.end() ? file : found->second;
}

// For a designer's file, every pace's ways in and the columns where the paths that fail end.
void describeCrossings(const std::string& label, Pace pace, const CrossingResult& result) {
    std::map<int, int> endings;
    int crossing = 0;
    for (const verify::EntryOutcome& outcome : result.entries) {
        crossing += outcome.crosses ? 1 : 0;
        if (!outcome.crosses) {
            ++endings[outcome.lastColumn];
        }
    }
    std::cout << "verify: " << label << ": " << verify::paceName(pace) << ": crossed unhurt from " << crossing
              << " of " << result.entries.size() << " ways in";
    const char* separator = "; the others' paths all end by column ";
    for (const auto& [column, count] : endings) {
        std::cout << separator << column << " (" << count << ")";
        separator = ", ";
    }
    std::cout << "\n";
}

void reportCrossings(const std::string& file, Pace pace, const CrossingResult& result,
                     std::vector<std::string>& problems) {
    int failing = 0;
    const verify::EntryOutcome* first = nullptr;
    for (const verify::EntryOutcome& outcome : result.entries) {
        if (!outcome.crosses) {
            ++failing;
            if (first == nullptr || outcome.lastColumn < first->lastColumn) {
                first = &outcome;
            }
        }
    }
    if (first != nullptr) {
        problems.push_back(file + ": " + verify::paceName(pace) + ": cannot be crossed unhurt from " +
                           std::to_string(failing) + " of " + std::to_string(result.entries.size()) +
                           " ways in; from " + describe(first->entry) + " every path ends by column " +
                           std::to_string(first->lastColumn));
    }
}

int verifyStyle(int stage, const std::vector<std::string>& only, std::vector<std::string>& problems,
                const Labels& labels = {}) {
    const auto started = std::chrono::steady_clock::now();
    SegmentWorld world(stage);
    const std::vector<std::string> files = only.empty() ? world.segmentFiles() : only;
    std::map<std::string, std::set<JewelCell>> picked;
    long long states = 0;
    for (const Pace pace : kPaces) {
        std::set<RunnerState> entries;
        const auto results = crossAll(world, files, pace, entries);
        for (const auto& [file, result] : results) {
            const std::string label = labelOf(labels, file);
            reportCrossings(label, pace, result, problems);
            if (labels.count(file) != 0) {
                describeCrossings(label, pace, result);
            }
            if (pace == Pace::Running) {
                for (std::string& problem : verify::readabilityProblems(world, file, label, result)) {
                    problems.push_back(std::move(problem));
                }
            }
            picked[file].insert(result.jewels.begin(), result.jewels.end());
            states += result.states;
        }
        world.layOut(files.front(), pace);
        std::cout << "verify: style " << stage << " " << verify::paceName(pace) << " (" << world.scrollSpeed()
                  << " points a frame as a segment begins): " << entries.size() << " ways in\n";
    }
    for (const std::string& file : files) {
        world.layOut(file, Pace::Running);
        for (const JewelCell& jewel : world.jewels()) {
            if (picked[file].count(jewel) == 0) {
                problems.push_back(labelOf(labels, file) + ": the jewel at row " + std::to_string(jewel.row) +
                                   " column " + std::to_string(jewel.column) + " lies on no safe path");
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "verify: style " << stage << ": " << files.size() << " segments, " << states
              << " runner states, " << seconds << " s\n";
    return static_cast<int>(files.size());
}

// Compiles each designer's segment into `folder` and verifies those that compiled, each in a run
// of its style; a segment that breaks the contract is a problem of its own.
int verifySources(const Arguments& arguments, const std::string& folder, std::vector<std::string>& problems) {
    std::map<int, std::vector<std::string>> byStyle;
    Labels labels;
    for (const std::string& segment : arguments.segments) {
        const std::string probe = folder + "/probe.tmx";
        game::CompiledSegment compiled = game::compileSegment(segment, probe);
        if (!compiled.ok) {
            problems.push_back(compiled.error);
            continue;
        }
        const std::string map = compiled.name + ".tmx";
        std::filesystem::rename(probe, folder + "/" + map);
        const int style = arguments.style >= 0 ? arguments.style : compiled.style;
        byStyle[style].push_back(map);
        labels[map] = compiled.source;
    }
    int verified = 0;
    for (const auto& [style, maps] : byStyle) {
        verified += verifyStyle(kStyleStages[style], maps, problems, labels);
    }
    return verified;
}

} // namespace

int main(int argc, char** argv) {
    Arguments arguments;
    if (!parse(argc, argv, arguments)) {
        std::cerr << "usage: verify_segments RES_DIR [--style 0|1|2] [--overlay DIR] [MAP.tmx ...]\n"
                     "       verify_segments [--resources RES_DIR] [--style 0|1|2] "
                     "SEGMENT.txt|SEGMENT.tmx|NAME ...\n";
        return 2;
    }
    // The game's own log lines (taps, landings) say nothing here.
    engine::setLogSink([](std::string_view) {});
    engine::ResourcePaths& paths = engine::ResourcePaths::shared();
    paths.reset();
    // A designer's segments are compiled into a folder of their own, put in front of the rest.
    std::string compiled;
    if (!arguments.segments.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "jadedash-verify-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::cerr << "verify: cannot make a folder for the compiled segments\n";
            return 2;
        }
        compiled = pattern;
        paths.addOverlay(compiled);
    }
    for (const std::string& overlay : arguments.overlays) {
        paths.addOverlay(overlay);
    }
    paths.addSearchPath(arguments.resources);

    std::vector<std::string> problems;
    int verified = 0;
    if (!arguments.segments.empty()) {
        verified += verifySources(arguments, compiled, problems);
        std::error_code ignored;
        std::filesystem::remove_all(compiled, ignored);
    } else if (arguments.files.empty()) {
        for (const int stage : kStyleStages) {
            if (arguments.style < 0 || arguments.style == stage) {
                verified += verifyStyle(stage, {}, problems);
            }
        }
    } else {
        verified += verifyStyle(kStyleStages[0], arguments.files, problems);
    }
    for (const std::string& problem : problems) {
        std::cout << "verify: " << problem << "\n";
    }
    std::cout << "verify: " << verified << " segments, " << problems.size() << " problem(s)\n";
    return problems.empty() ? 0 : 1;
}
