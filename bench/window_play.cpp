// A minute of play in a window, paced at 60 frames a second as the game's own loop paces it: the
// autoplay bot plays from the cover on (the sign-in, the stage selection, runs, the result board).
// Needs a display; under Xvfb a screen of 1920 × 1080:
//   Xvfb :67 -screen 0 1920x1080x24 & DISPLAY=:67 build/bench/window_play
// Each side opens the window with one choice of renderer, in turns, a minute each by default
// (--benchmark_min_time does not shorten it: JADE_PLAY_SECONDS=N does):
//   - "auto": what the game takes by itself (the software renderer where OpenGL runs on the
//     processor);
//   - "accelerated": SDL's accelerated renderer whatever it runs on (--renderer accelerated).
// Counters, per side: "cpu_ms" process CPU per frame (every thread: llvmpipe's too), "worst_ms" the
// longest frame's wall time (events, the world's step, drawing and presenting), "over_16_7" how many
// frames took longer than a frame's 16.7 ms, "p99_ms" the 99th percentile, "worst_after_first_ms"
// the longest but the first (whose pictures are the start-up's). The late frames of "auto" are
// listed on stderr. Targets at 1920 × 1080:
// the software renderer at most 8 ms of CPU a frame and no frame over 16.7 ms.

#include "desktop_launch.h"

#include "game/app/app_delegate.h"
#include "game/app/first_scene.h"
#include "game/autoplay/autoplay.h"
#include "game/core/platform_bridge.h"

#include "engine/base/log.h"
#include "engine/io/saved_store.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kFrameSeconds = 1.0 / 60;

int playSeconds() {
    const char* text = std::getenv("JADE_PLAY_SECONDS");
    const int seconds = text != nullptr ? std::atoi(text) : 0;
    return seconds > 0 ? seconds : 60;
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Played {
    std::vector<double> frameMs;
    double cpuSeconds = 0;
    bool software = false;
    std::string problem;
};

// Plays `frames` frames in a fresh window with `renderer`, each frame started on its 1/60 s tick.
Played play(engine::RendererKind renderer, int frames) {
    Played played;
    const auto save = std::filesystem::temp_directory_path() / ("jadedash-play-" + std::to_string(getpid()));
    std::filesystem::remove_all(save);
    engine::SavedStore::setSharedFolder(save.string());
    engine::PlatformOptions options;
    options.windowWidth = kWidth;
    options.windowHeight = kHeight;
    options.fit = engine::FitPolicy::Letterbox;
    options.renderer = renderer;
    options.audio = false;
    std::unique_ptr<engine::Platform> platform = bench::startDesktopPlatform(options);
    if (platform == nullptr) {
        played.problem = "no window here";
        return played;
    }
    {
        game::AppDelegate delegate(*platform, {.resourceFolder = JADE_RES_DIR, .fit = options.fit});
        delegate.applicationDidFinishLaunching();
        game::sharedAutoplay().attach(platform->controller());
        // As the game does: a run's pictures decode on other threads once the cover is shown.
        game::startDecodingRunPicturesAfterTheFirstFrame();
        SDL_RendererInfo info{};
        if (auto* window = dynamic_cast<engine::SdlPlatform*>(platform.get())) {
            SDL_GetRendererInfo(window->renderer()->sdlRenderer(), &info);
        }
        played.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        using Clock = std::chrono::steady_clock;
        const auto tick =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
        auto due = Clock::now();
        const double cpu0 = processSeconds();
        for (int frame = 0; frame < frames; ++frame) {
            std::this_thread::sleep_until(due);
            const auto start = Clock::now();
            platform->stepFrames(1);
            const auto end = Clock::now();
            played.frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            if (renderer == engine::RendererKind::Automatic && played.frameMs.back() > 1e3 * kFrameSeconds) {
                // Which frames were late, to find what they did.
                std::fprintf(stderr, "frame %d took %.1f ms\n", frame, played.frameMs.back());
            }
            due += tick;
            // A late frame starts the next at once, as the game's loop does, without a burst after.
            due = std::max(due, end);
        }
        played.cpuSeconds = processSeconds() - cpu0;
        game::sharedAutoplay().detach();
        engine::Director::shared().reset();
    }
    game::PlatformBridge::setBackend(nullptr);
    platform.reset();
    engine::SavedStore::closeShared();
    std::filesystem::remove_all(save);
    return played;
}

void report(benchmark::State& state, const std::string& side, const Played& played) {
    std::vector<double> sorted = played.frameMs;
    std::sort(sorted.begin(), sorted.end());
    const auto over =
        std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > 1e3 * kFrameSeconds; });
    state.counters[side + "_cpu_ms"] = played.cpuSeconds * 1e3 / static_cast<double>(sorted.size());
    state.counters[side + "_worst_ms"] = sorted.back();
    // The first frame is the start-up's (bench/start_up measures it); the rest are play.
    state.counters[side + "_worst_after_first_ms"] =
        *std::max_element(played.frameMs.begin() + 1, played.frameMs.end());
    state.counters[side + "_p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters[side + "_over_16_7"] = static_cast<double>(over);
    state.counters[side + "_software"] = played.software ? 1 : 0;
}

void minuteOfPlay(benchmark::State& state) {
    engine::setLogSink([](std::string_view) {});
    const int frames = playSeconds() * 60;
    for (auto _ : state) {
        const Played automatic = play(engine::RendererKind::Automatic, frames);
        const Played accelerated = play(engine::RendererKind::Accelerated, frames);
        if (!automatic.problem.empty() || !accelerated.problem.empty()) {
            state.SkipWithError("no window here");
            return;
        }
        report(state, "auto", automatic);
        report(state, "accelerated", accelerated);
    }
    engine::setLogSink(nullptr);
}
BENCHMARK(minuteOfPlay)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
