// Start-up to the first frame, each in a fresh process: this program starts itself again in one of
// four ways and times each from the fork to the child's exit, taking turns so that every way sees
// the same machine.
//   - "version": prints the version and exits (what `jadedash --version` does: the floor of
//     starting the process with its libraries);
//   - "headless": the game's launch as the desktop main does it, headless with drawing on, to the
//     first frame of the cover (a first launch: a fresh save folder every time);
//   - "window": the same in an SDL window;
//   - "bare_window": SDL opens an 800 × 480 window with a renderer and presents one cleared frame.
//   DISPLAY=:67 build/bench/start_up
// Counters: "ms" per start of each way, "vs_version" (headless over version; the target is at most
// 2) and "vs_bare_window" (window over bare window; the target is at most 1.3). A child that did
// not reach the cover's first frame fails the benchmark.

#include "desktop_launch.h"

#include "game/app/app_delegate.h"
#include "game/app/first_scene.h"
#include "game/core/platform_bridge.h"
#include "game/frontend/game_start_scene.h"

#include "engine/base/log.h"
#include "engine/io/saved_store.h"
#include "engine/platform/platform.h"
#include "engine/scene/director.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 12;
constexpr int kReachedFirstFrame = 0;
constexpr int kDidNotReach = 3;

// ---- the children ----------------------------------------------------------------------------------

int runGameToFirstFrame(bool headless, const std::string& saveFolder) {
    engine::setLogSink([](std::string_view) {});
    engine::SavedStore::setSharedFolder(saveFolder);
    engine::PlatformOptions options;
    options.headless = headless;
    options.fit = engine::FitPolicy::Letterbox;
    std::unique_ptr<engine::Platform> platform = bench::startDesktopPlatform(options);
    if (platform == nullptr) {
        return kDidNotReach;
    }
    game::AppDelegate delegate(*platform, {.resourceFolder = JADE_RES_DIR, .fit = options.fit});
    delegate.applicationDidFinishLaunching();
    platform->stepFrames(1);
    auto* cover = dynamic_cast<game::GameStartScene*>(engine::Director::shared().getRunningScene());
    const bool reached =
        cover != nullptr && cover->coverLayer != nullptr && engine::Director::shared().getTotalFrames() == 1;
    // The process ends here, as a player closing the game at once would; tearing the scenes down is
    // not part of starting up.
    std::fflush(nullptr);
    _exit(reached ? kReachedFirstFrame : kDidNotReach);
}

int runBareWindow() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return kDidNotReach;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 480,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window != nullptr
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (renderer == nullptr && window != nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        return kDidNotReach;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    _exit(kReachedFirstFrame);
}

int runChild(const std::string& mode, const std::string& saveFolder) {
    if (mode == "version") {
        std::cout << "jadedash " << JADE_VERSION << "\n";
        return kReachedFirstFrame;
    }
    if (mode == "headless" || mode == "window") {
        return runGameToFirstFrame(mode == "headless", saveFolder);
    }
    if (mode == "bare_window") {
        return runBareWindow();
    }
    return kDidNotReach;
}

// ---- the parent ------------------------------------------------------------------------------------

// Starts this program as `mode`; the seconds to its exit, or a negative number when it failed.
double timeChild(const std::string& mode) {
    const auto save =
        std::filesystem::temp_directory_path() / ("jadedash-start-" + std::to_string(getpid()) + "-" + mode);
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const std::string modeArgument = "--child=" + mode;
        const std::string saveArgument = "--save=" + save.string();
        // The output of a child is not the benchmark's.
        std::freopen("/dev/null", "w", stdout);
        execl("/proc/self/exe", "start_up", modeArgument.c_str(), saveArgument.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(save);
    const bool reached = WIFEXITED(status) && WEXITSTATUS(status) == kReachedFirstFrame;
    return reached ? seconds : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times `mode` against `reference` in turns; the medians of each, in milliseconds.
void startUpAgainst(benchmark::State& state, const char* mode, const char* reference, const char* ratioName) {
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const double a = timeChild(mode);
            const double b = timeChild(reference);
            if (a < 0 || b < 0) {
                state.SkipWithError("a child did not reach its first frame");
                return;
            }
            ours.push_back(a);
            theirs.push_back(b);
        }
    }
    state.counters[std::string(mode) + "_ms"] = median(ours) * 1e3;
    state.counters[std::string(reference) + "_ms"] = median(theirs) * 1e3;
    state.counters[ratioName] = median(ours) / median(theirs);
}

void startUpHeadless(benchmark::State& state) {
    startUpAgainst(state, "headless", "version", "vs_version");
}
void startUpWindowed(benchmark::State& state) {
    startUpAgainst(state, "window", "bare_window", "vs_bare_window");
}
BENCHMARK(startUpHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(startUpWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strncmp(argv[1], "--child=", 8) == 0) {
        const std::string save = argc >= 3 && std::strncmp(argv[2], "--save=", 7) == 0 ? argv[2] + 7 : "";
        return runChild(argv[1] + 8, save);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
