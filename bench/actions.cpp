// One frame of 10,000 nodes, each running a forever-repeated sequence of a move-by and a scale-to,
// against a plain loop doing the same arithmetic over an array of structs. Prints the nanoseconds
// per running action per frame and the ratio of the two (the engine aims at 5× or less).

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

#include <benchmark/benchmark.h>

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

void engineFrame(benchmark::State& state) {
    Director& director = Director::shared();
    director.reset();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
        scene->addChild(node);
        node->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(kHalfCycle, Vec2(10, 5)), ScaleTo::create(kHalfCycle, 1.5f))));
    }
    director.step();
    for (auto _ : state) {
        director.step();
    }
    benchmark::DoNotOptimize(scene->getChildren().back()->getPosition());
    state.counters["ns_per_action"] =
        benchmark::Counter(static_cast<double>(kNodes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    director.reset();
}

// The same work with nothing in between: each struct holds what the actions hold.
struct PlainMover {
    float startX, startY, x, y;
    float scale, scaleStart;
    double elapsed;
    int phase;
};

void plainLoop(benchmark::State& state) {
    std::vector<PlainMover> movers(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        auto x = static_cast<float>(i % 800);
        auto y = static_cast<float>(i % 480);
        movers[static_cast<std::size_t>(i)] = PlainMover{x, y, x, y, 1.0f, 1.0f, 0.0, 0};
    }
    for (auto _ : state) {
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
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(movers.back());
    state.counters["ns_per_action"] =
        benchmark::Counter(static_cast<double>(kNodes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(engineFrame)->Name("actions/engine_frame_10000_nodes")->Unit(benchmark::kMicrosecond);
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
