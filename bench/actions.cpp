// One frame of 10,000 nodes, each running a forever-repeated sequence of a move-by and a scale-to,
// against a plain loop doing the same arithmetic over an array of structs. Prints the nanoseconds
// per running action per frame and the ratio of the two (the engine aims at 5× or less).
//
// Wall-clock figures are noisy on a busy machine; instruction counts are not. Each side's frame is
// a function of its own so that callgrind can count the two apart (one command line):
//   valgrind --tool=callgrind --callgrind-out-file=actions.cg --collect-atstart=no
//       --toggle-collect='*stepEngineFrame*' --toggle-collect='*stepPlainFrame*'
//       build/bench/actions --benchmark_min_time=1
//   callgrind_annotate --inclusive=yes --tree=caller actions.cg | grep -E 'step(Engine|Plain)Frame'
// then divide each inclusive count by its number of calls and by 10,000. A second of benchmark
// time gives a few hundred engine frames under callgrind, enough to take in the frames where a
// half of the cycle ends.

#include "engine/action/actions.h"
#include "engine/action/action_manager.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace engine;

// How many nodes run at once; the figure the target is stated for.
constexpr int kNodes = 10000;
// Length of each half of the cycle. Long enough that most frames are plain steps, as in a game
// where a cycle lasts a second or so.
constexpr float kHalfCycle = 0.5f;
constexpr float kDt = 1.0f / 60;

// The same work with nothing in between: each struct holds what the actions hold.
struct PlainMover {
    float startX, startY, x, y;
    float scale, scaleStart;
    double elapsed;
    int phase;
};

// Where node i starts, on both sides.
Vec2 startPosition(int i) {
    return Vec2(static_cast<float>(i % 800), static_cast<float>(i % 480));
}

std::vector<PlainMover> makePlainMovers() {
    std::vector<PlainMover> movers(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        Vec2 start = startPosition(i);
        movers[static_cast<std::size_t>(i)] =
            PlainMover{start.x, start.y, start.x, start.y, 1.0f, 1.0f, 0.0, 0};
    }
    return movers;
}

// One frame of the engine: every action steps once. Out of line so that callgrind can count it.
[[gnu::noinline]] void stepEngineFrame(Director& director) {
    director.step();
}

// One frame of the plain loop: the half of the cycle each struct is in advances by one frame.
[[gnu::noinline]] void stepPlainFrame(std::vector<PlainMover>& movers) {
    for (PlainMover& m : movers) {
        m.elapsed += kDt;
        bool done = m.elapsed >= kHalfCycle - 1e-4;
        float t = done ? 1.0f : static_cast<float>(m.elapsed / kHalfCycle);
        if (m.phase == 0) {
            m.x = m.startX + 10 * t;
            m.y = m.startY + 5 * t;
        } else {
            m.scale = m.scaleStart + (1.5f - m.scaleStart) * t;
        }
        if (done) {
            m.elapsed = 0;
            if (m.phase == 0) {
                m.scaleStart = m.scale;
            } else {
                m.startX = m.x;
                m.startY = m.y;
            }
            m.phase ^= 1;
        }
    }
}

bool near(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::fmax(1.0f, std::fabs(a));
}

// The ratio only means something if both sides compute the same thing: after the engine's timed
// frames, as many plain frames must leave every struct where its node is, up to float rounding.
bool plainLoopAgrees(const std::vector<Node*>& nodes, std::int64_t frames) {
    std::vector<PlainMover> movers = makePlainMovers();
    for (std::int64_t frame = 0; frame < frames; ++frame) {
        stepPlainFrame(movers);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = *nodes[i];
        const PlainMover& m = movers[i];
        if (!near(node.getPositionX(), m.x) || !near(node.getPositionY(), m.y) ||
            !near(node.getScaleX(), m.scale) || !near(node.getScaleY(), m.scale)) {
            std::fprintf(stderr, "node %zu after %lld frames: engine (%g, %g) x%g, plain loop (%g, %g) x%g\n",
                         i, static_cast<long long>(frames), static_cast<double>(node.getPositionX()),
                         static_cast<double>(node.getPositionY()), static_cast<double>(node.getScaleX()),
                         static_cast<double>(m.x), static_cast<double>(m.y), static_cast<double>(m.scale));
            return false;
        }
    }
    return true;
}

// "Per running action" counts what the engine says is running, not what the set-up meant to start.
void setPerActionCounter(benchmark::State& state, std::size_t runningActions) {
    state.counters["ns_per_action"] =
        benchmark::Counter(static_cast<double>(runningActions),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void engineFrame(benchmark::State& state) {
    Director& director = Director::shared();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(startPosition(i));
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(kHalfCycle, Vec2(10, 5)), ScaleTo::create(kHalfCycle, 1.5f))));
    }
    // Every action's frame 0, which shows its start; it also frees the set-up's leftovers.
    director.step();
    const std::size_t running = ActionManager::shared().size();
    for (auto _ : state) {
        stepEngineFrame(director);
    }
    benchmark::DoNotOptimize(scene->getChildren().back()->getPosition());
    setPerActionCounter(state, running);
    if (running != static_cast<std::size_t>(kNodes)) {
        state.SkipWithError("not one running action per node");
    } else if (!plainLoopAgrees(scene->getChildren(), static_cast<std::int64_t>(state.iterations()))) {
        state.SkipWithError("the plain loop does not compute what the actions do");
    }
    director.reset();
}

void plainLoop(benchmark::State& state) {
    std::vector<PlainMover> movers = makePlainMovers();
    for (auto _ : state) {
        stepPlainFrame(movers);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(movers.back());
    setPerActionCounter(state, movers.size());
}

// The two in turns, blocks of frames each, so that both see the same machine: "vs_plain" is the
// engine's time over the plain loop's, measured in this one run (a busy machine moves the two
// separate runs above by different amounts). The plain loop's structs are checked as above.
void engineAgainstPlain(benchmark::State& state) {
    constexpr int kBlockFrames = 20;
    Director& director = Director::shared();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(startPosition(i));
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(kHalfCycle, Vec2(10, 5)), ScaleTo::create(kHalfCycle, 1.5f))));
    }
    director.step();
    std::vector<PlainMover> movers = makePlainMovers();
    double engineSeconds = 0, plainSeconds = 0;
    std::int64_t frames = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int f = 0; f < kBlockFrames; ++f) {
            stepEngineFrame(director);
        }
        auto t1 = Clock::now();
        for (int f = 0; f < kBlockFrames; ++f) {
            stepPlainFrame(movers);
            benchmark::ClobberMemory();
        }
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        frames += kBlockFrames;
    }
    state.counters["vs_plain"] = engineSeconds / plainSeconds;
    state.counters["engine_ns_per_action"] = engineSeconds * 1e9 / static_cast<double>(frames) / kNodes;
    state.counters["plain_ns_per_struct"] = plainSeconds * 1e9 / static_cast<double>(frames) / kNodes;
    if (ActionManager::shared().size() != static_cast<std::size_t>(kNodes)) {
        state.SkipWithError("not one running action per node");
    } else if (!plainLoopAgrees(scene->getChildren(), frames)) {
        state.SkipWithError("the plain loop does not compute what the actions do");
    }
    director.reset();
}

BENCHMARK(engineFrame)->Name("actions/engine_frame_10000_nodes")->Unit(benchmark::kMicrosecond);
BENCHMARK(engineAgainstPlain)->Name("actions/engine_vs_plain_in_turns")->Unit(benchmark::kMillisecond);
BENCHMARK(plainLoop)->Name("actions/plain_loop_10000_structs")->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the ratio of the two runs (of their medians when the runs are
// repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double ns = run.GetAdjustedRealTime() * 1000.0;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    median_[run.run_name.str()] = ns;
                }
            } else {
                single_[run.run_name.str()] = ns;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double engine = nsPerFrame("actions/engine_frame_10000_nodes");
        double plain = nsPerFrame("actions/plain_loop_10000_structs");
        if (engine > 0 && plain > 0) {
            std::printf("engine: %.2f ns per running action per frame\n", engine / kNodes);
            std::printf("plain loop: %.2f ns per struct per frame\n", plain / kNodes);
            std::printf("ratio engine / plain loop: %.2f (target <= 5)\n", engine / plain);
        }
    }

private:
    double nsPerFrame(const std::string& name) {
        if (median_.count(name) != 0) {
            return median_[name];
        }
        return single_.count(name) != 0 ? single_[name] : 0.0;
    }

    std::map<std::string, double> median_;
    std::map<std::string, double> single_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
