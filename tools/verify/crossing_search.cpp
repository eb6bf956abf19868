#include "tools/verify/crossing_search.h"

#include "game/play/segment_grid.h"

#include <algorithm>
#include <map>
#include <optional>

namespace verify {
namespace {

// Frames run over the flat segment after the one under test. A runner still above the segment's
// bottom edge after them has landed or is coming down onto flat ground; one that fell into the
// last gap has dropped out of the map by then. Fewer frames could count a doomed fall as a crossing.
constexpr int kTailFrames = 24;
// Below the segment's bottom edge there is nothing to land on: the runner has fallen for good.
constexpr float kFallenBelow = 0;

struct SearchNode {
    RunnerState state;
    std::vector<int> next;
    // Whether the edge to each of `next` is a tap.
    std::vector<bool> tapped;
    std::vector<JewelCell> jewels;
    bool good = false;
    // A state at the hand-over that the next segment is not asked to take.
    bool refused = false;
    int reach = 0;
};

using Layer = std::vector<SearchNode>;

// The states of the next frame, each once, with the edges from `current` to them.
Layer stepLayer(SegmentWorld& world, Layer& current, bool mayTapNow, const std::set<JewelCell>& harmless) {
    Layer next;
    std::map<RunnerState, int> index;
    for (SearchNode& node : current) {
        for (const bool tap : {false, true}) {
            if (tap && (!mayTapNow || !world.mayTap(node.state))) {
                continue;
            }
            const StepResult result = world.step(node.state, tap);
            // A tap changes the runner's speed, not the tile its feet are in, so both choices pick
            // up the same jewels.
            if (!tap) {
                node.jewels = result.jewels;
            }
            const bool hurt = result.hurt && harmless.count(result.feet) == 0;
            if (hurt || result.after.y < kFallenBelow) {
                continue;
            }
            const auto [at, added] = index.try_emplace(result.after, static_cast<int>(next.size()));
            if (added) {
                next.push_back({result.after, {}, {}, {}, false, false, 0});
            }
            node.next.push_back(at->second);
            node.tapped.push_back(tap);
        }
    }
    return next;
}

// From the last frame back: a state is good when one of its successors is, and reaches as far as
// its furthest successor.
void judgeBackwards(std::vector<Layer>& layers, bool reachedTheEnd) {
    const int last = static_cast<int>(layers.size()) - 1;
    for (SearchNode& node : layers[static_cast<std::size_t>(last)]) {
        node.good = reachedTheEnd;
        node.reach = last;
    }
    for (int frame = last - 1; frame >= 0; --frame) {
        const Layer& after = layers[static_cast<std::size_t>(frame + 1)];
        for (SearchNode& node : layers[static_cast<std::size_t>(frame)]) {
            node.reach = frame;
            for (const int next : node.next) {
                const SearchNode& successor = after[static_cast<std::size_t>(next)];
                if (successor.refused) {
                    continue;
                }
                node.good = node.good || successor.good;
                node.reach = std::max(node.reach, successor.reach);
            }
        }
    }
}

// Where running on without a tap from `node` leads, unless the frame itself ends the way.
std::optional<RunnerState> idleNext(const Layer& after, const SearchNode& node) {
    for (std::size_t edge = 0; edge < node.next.size(); ++edge) {
        if (!node.tapped[edge]) {
            return after[static_cast<std::size_t>(node.next[edge])].state;
        }
    }
    return std::nullopt;
}

// One safe path from the node `start` of the first layer: on each frame the first choice that
// keeps the path good (running on comes before a tap, so it taps as late as it may), the state it
// leads to, and the taps it cannot leave out.
void followSafePath(const std::vector<Layer>& layers, int start, EntryOutcome& outcome) {
    int at = start;
    for (std::size_t frame = 0; frame + 1 < layers.size(); ++frame) {
        const SearchNode& node = layers[frame][static_cast<std::size_t>(at)];
        for (std::size_t edge = 0; edge < node.next.size(); ++edge) {
            const SearchNode& successor = layers[frame + 1][static_cast<std::size_t>(node.next[edge])];
            if (successor.good && !successor.refused) {
                outcome.taps.push_back(node.tapped[edge]);
                outcome.path.push_back(successor.state);
                if (node.tapped[edge]) {
                    outcome.reactions.push_back({static_cast<int>(frame), idleNext(layers[frame + 1], node)});
                }
                at = node.next[edge];
                break;
            }
        }
    }
}

} // namespace

CrossingResult searchCrossing(SegmentWorld& world, const std::string& file, Pace pace,
                              const std::set<RunnerState>& entries) {
    return searchCrossing(world, file, pace, entries, {});
}

CrossingResult searchCrossing(SegmentWorld& world, const std::string& file, Pace pace,
                              const std::set<RunnerState>& entries, const SearchOptions& options) {
    world.layOut(file, pace);
    std::vector<Layer> layers(1);
    for (const RunnerState& entry : entries) {
        layers.front().push_back({entry, {}, {}, {}, false, false, 0});
    }
    std::vector<int> columns;
    std::vector<float> segmentXs;
    int exitLayer = -1;
    int tailFrames = kTailFrames;
    bool reachedTheEnd = false;
    for (int frame = 0;; ++frame) {
        columns.push_back(world.column());
        segmentXs.push_back(world.segmentX());
        Layer next = stepLayer(world, layers.back(), frame % kTapEvery == 0, options.harmless);
        const bool anyLeft = !next.empty();
        layers.push_back(std::move(next));
        world.advance();
        if (!anyLeft) {
            break;
        }
        if (exitLayer < 0 && world.pastSegment()) {
            exitLayer = static_cast<int>(layers.size()) - 1;
            for (SearchNode& node : layers.back()) {
                node.refused = !world.handsOver(node.state);
            }
        }
        if (exitLayer >= 0 && --tailFrames == 0) {
            reachedTheEnd = true;
            break;
        }
    }
    columns.push_back(world.column());
    judgeBackwards(layers, reachedTheEnd);

    CrossingResult result;
    result.segmentXs = std::move(segmentXs);
    for (const Layer& layer : layers) {
        result.states += static_cast<long long>(layer.size());
        if (options.keepGoodStates) {
            result.goodStates.emplace_back();
        }
        for (const SearchNode& node : layer) {
            if (node.good) {
                result.jewels.insert(node.jewels.begin(), node.jewels.end());
                if (options.keepGoodStates) {
                    result.goodStates.back().insert(node.state);
                }
            }
        }
    }
    if (exitLayer >= 0) {
        for (const SearchNode& node : layers[static_cast<std::size_t>(exitLayer)]) {
            if (node.good && !node.refused) {
                result.exits.insert(node.state);
            }
        }
    }
    for (std::size_t index = 0; index < layers.front().size(); ++index) {
        const SearchNode& node = layers.front()[index];
        const int column = std::min(columns[static_cast<std::size_t>(node.reach)], game::kSegmentColumns - 1);
        result.entries.push_back({node.state, node.good, column, {}, {}, {}});
        if (node.good) {
            followSafePath(layers, static_cast<int>(index), result.entries.back());
        }
    }
    return result;
}

} // namespace verify
