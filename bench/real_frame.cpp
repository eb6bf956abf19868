// What a real frame of play costs to draw and show, by each renderer SDL has here, against a bare
// SDL loop drawing the same pictures. Needs a display (under Xvfb: a screen of 1920 × 1080 or more).
//   Xvfb :67 -screen 0 1920x1080x24 & DISPLAY=:67 build/bench/real_frame
// The frame: stage 5 ten seconds into the run (background, tile segments, enemies, jewels, the
// HUD) with the hurt overlay showing, its opacity changing every frame as in play. Each benchmark
// draws it into a window of one size with one SDL renderer and presents it, in turns with:
//   - "direct": the same renderer drawing every quad at the window's scale and fading the overlay
//     by SDL's modulation (how frames were drawn before the stage and the faded copies);
//   - "bare": a plain SDL loop replaying the very triangles the renderer sent, scaled by
//     SDL_RenderSetScale, the overlay's opacity in its vertex colours.
// Counters, per frame: "ms" wall clock and "cpu_ms" process CPU (llvmpipe's threads included) of
// each side, "present_only_ms" what clearing and showing an empty window costs (the floor),
// "vs_bare" and "vs_direct" the renderer's wall clock over the others', "quads" drawn,
// "picture_diff" the mean difference (0 … 255) between the renderer's and the bare loop's picture.
// Targets: software at 1920 × 1080 at most 8 ms; OpenGL's CPU at 1080p at most half of direct.

#include "stage_fixture.h"

#include "engine/platform/sdl/renderer_choice.h"
#include "engine/render/renderer.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/texture2d.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kStage = 5;
// Ten seconds into the run: the stream is full and enemies and jewels are on screen.
constexpr int kFramesIntoTheRun = 600;
constexpr int kBlocks = 8;
constexpr int kBlockFrames = 8;
// The largest mean difference allowed between the two pictures: scaling rounds differently.
constexpr double kMostPictureDifference = 6.0;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::string problem;

    Window(const char* driver, int width, int height) {
        // As the game's window has it: a software renderer's surface in plain memory.
        keepWindowSurfaceInMemory();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            problem = std::string("no display: ") + SDL_GetError();
            return;
        }
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == driver) {
                index = i;
            }
        }
        if (index < 0) {
            problem = std::string("no ") + driver + " renderer";
            return;
        }
        Uint32 flags = std::string(driver) == "opengl" ? SDL_WINDOW_OPENGL : 0;
        window = SDL_CreateWindow("real frame", 0, 0, width, height, flags);
        sdl = window != nullptr ? SDL_CreateRenderer(window, index, 0) : nullptr;
        int w = 0, h = 0;
        if (sdl == nullptr || SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w != width || h != height) {
            problem = std::string("no ") + std::to_string(width) + " x " + std::to_string(height) + " " +
                      driver + " window: " + SDL_GetError();
        }
    }
    ~Window() {
        if (sdl != nullptr) {
            SDL_DestroyRenderer(sdl);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
};

// The overlay's opacity on the n-th frame: always showing, never the same twice in a row.
std::uint8_t overlayOpacity(int frame) {
    return static_cast<std::uint8_t>(30 + (frame * 10) % 226);
}

// The triangles the renderer sent for the frame at the design size, replayed by plain SDL calls.
struct BareFrame {
    std::vector<RecordedBatch> batches;
    Texture2D* overlay = nullptr;
    std::size_t quads = 0;

    void draw(SDL_Renderer* sdl, int width, int height, std::uint8_t overlayAlpha) {
        SDL_RenderSetScale(sdl, static_cast<float>(width) / 800.0f, static_cast<float>(height) / 480.0f);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (RecordedBatch& batch : batches) {
            if (batch.texture == overlay) {
                for (OutputVertex& v : batch.vertices) {
                    v.a = overlayAlpha;
                }
            }
            SDL_Texture* device = batch.texture != nullptr ? batch.texture->deviceTexture(sdl) : nullptr;
            if (device != nullptr) {
                SDL_SetTextureBlendMode(device, batch.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            }
            constexpr int stride = sizeof(OutputVertex);
            const OutputVertex& head = batch.vertices.front();
            SDL_RenderGeometryRaw(sdl, device, &head.x, stride, reinterpret_cast<const SDL_Color*>(&head.r),
                                  stride, &head.u, stride, static_cast<int>(batch.vertices.size()),
                                  batch.indices.data(), static_cast<int>(batch.indices.size()), sizeof(int));
        }
        SDL_RenderSetScale(sdl, 1, 1);
    }
};

BareFrame recordFrame(Texture2D* overlay) {
    BareFrame bare;
    bare.overlay = overlay;
    Renderer capture;
    capture.createSoftwareTarget(800, 480);
    // The opacity stays in the vertices, as a bare loop would have it.
    capture.setFadedCopiesEnabled(false);
    capture.setBatchRecorder(&bare.batches);
    capture.drawFrame(Director::shared());
    capture.setBatchRecorder(nullptr);
    bare.quads = capture.quadsLastFrame();
    return bare;
}

std::vector<std::uint8_t> readPixels(SDL_Renderer* sdl, int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
}

double meanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0;
    std::size_t count = 0;
    for (std::size_t i = 0; i + 4 <= a.size(); i += 4 * 7) {
        for (std::size_t c = 0; c < 3; ++c) {
            sum += std::abs(static_cast<int>(a[i + c]) - static_cast<int>(b[i + c]));
            ++count;
        }
    }
    return count == 0 ? 255.0 : sum / static_cast<double>(count);
}

struct Side {
    double wall = 0;
    double cpu = 0;
    int frames = 0;
    template <class Draw> void time(Draw&& draw, int& frame) {
        double w0 = wallSeconds(), c0 = processSeconds();
        for (int i = 0; i < kBlockFrames; ++i) {
            draw(frame++);
        }
        wall += wallSeconds() - w0;
        cpu += processSeconds() - c0;
        frames += kBlockFrames;
    }
    double ms() const { return wall * 1e3 / frames; }
    double cpuMs() const { return cpu * 1e3 / frames; }
};

void realFrame(benchmark::State& state, const char* driver, int width, int height) {
    bench::StageFixture fixture(kStage);
    bench::StageFixture::run(kFramesIntoTheRun);
    Sprite* overlay = bench::StageFixture::play()->run().hurtOverlay;
    overlay->setOpacity(overlayOpacity(0));
    BareFrame bare = recordFrame(overlay->getTexture());

    Window window(driver, width, height);
    if (!window.problem.empty()) {
        state.SkipWithError(window.problem.c_str());
        return;
    }
    Renderer renderer;
    renderer.attachSdlRenderer(window.sdl);
    Director& director = Director::shared();
    director.setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    auto drawOurs = [&](int frame) {
        overlay->setOpacity(overlayOpacity(frame));
        renderer.drawFrame(director);
        renderer.present();
    };
    auto drawDirect = [&](int frame) {
        renderer.setStagingEnabled(false);
        renderer.setFadedCopiesEnabled(false);
        drawOurs(frame);
        renderer.setStagingEnabled(true);
        renderer.setFadedCopiesEnabled(true);
    };
    auto drawBare = [&](int frame) {
        bare.draw(window.sdl, width, height, overlayOpacity(frame));
        SDL_RenderPresent(window.sdl);
    };

    int frame = 0;
    for (auto _ : state) {
        drawOurs(frame++);
    }
    // Both sides must have drawn the same picture from the same quads.
    overlay->setOpacity(overlayOpacity(1));
    renderer.drawFrame(director);
    std::vector<std::uint8_t> ours = readPixels(window.sdl, width, height);
    std::size_t quads = renderer.quadsLastFrame();
    bare.draw(window.sdl, width, height, overlayOpacity(1));
    std::vector<std::uint8_t> theirs = readPixels(window.sdl, width, height);
    double difference = meanDifference(ours, theirs);
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["staged"] = renderer.stagedLastFrame() ? 1 : 0;
    state.counters["picture_diff"] = difference;
    if (quads != bare.quads || quads < 100) {
        state.SkipWithError("the renderer and the bare loop did not draw the same quads");
        return;
    }
    if (difference > kMostPictureDifference) {
        state.SkipWithError("the renderer's picture is not the bare loop's");
        return;
    }

    // The floor under every side: clearing the window and showing it.
    auto showEmpty = [&](int) {
        SDL_SetRenderDrawColor(window.sdl, 0, 0, 0, 255);
        SDL_RenderClear(window.sdl);
        SDL_RenderPresent(window.sdl);
    };
    Side staged, direct, plain, empty;
    for (int block = 0; block < kBlocks; ++block) {
        staged.time(drawOurs, frame);
        direct.time(drawDirect, frame);
        plain.time(drawBare, frame);
        empty.time(showEmpty, frame);
    }
    state.counters["present_only_ms"] = empty.ms();
    state.counters["ms"] = staged.ms();
    state.counters["cpu_ms"] = staged.cpuMs();
    state.counters["direct_ms"] = direct.ms();
    state.counters["direct_cpu_ms"] = direct.cpuMs();
    state.counters["bare_ms"] = plain.ms();
    state.counters["bare_cpu_ms"] = plain.cpuMs();
    state.counters["vs_bare"] = staged.wall / plain.wall;
    state.counters["vs_direct"] = staged.wall / direct.wall;
    state.counters["cpu_vs_direct"] = staged.cpu / direct.cpu;
}

// What the hurt overlay alone adds to a frame drawn by the software renderer into an 800 × 480
// surface (no display needed): the frame with the overlay showing less the frame without it, for
// the faded copy and for SDL's modulated blend, in turns. "overlay_vs_modulated" is the first
// over the second (the target is about a third).
[[gnu::noinline]] void drawSoftwareFrame(Renderer& renderer) {
    renderer.drawFrame(Director::shared());
}

void hurtOverlay(benchmark::State& state) {
    bench::StageFixture fixture(kStage);
    bench::StageFixture::run(kFramesIntoTheRun);
    Sprite* overlay = bench::StageFixture::play()->run().hurtOverlay;
    Renderer renderer;
    if (!renderer.createSoftwareTarget(800, 480)) {
        state.SkipWithError("no software renderer");
        return;
    }
    int frame = 0;
    auto block = [&](bool copies, bool shown) {
        renderer.setFadedCopiesEnabled(copies);
        double start = wallSeconds();
        for (int i = 0; i < kBlockFrames; ++i) {
            overlay->setOpacity(shown ? overlayOpacity(frame++) : 0);
            drawSoftwareFrame(renderer);
        }
        return wallSeconds() - start;
    };
    for (auto _ : state) {
        block(true, true);
    }
    double copied = 0, modulated = 0, bare = 0;
    std::size_t quadsShown = 0, quadsHidden = 0;
    for (int b = 0; b < kBlocks * 4; ++b) {
        copied += block(true, true);
        quadsShown = renderer.quadsLastFrame();
        modulated += block(false, true);
        bare += block(true, false);
        quadsHidden = renderer.quadsLastFrame();
    }
    if (quadsShown != quadsHidden + 1) {
        state.SkipWithError("the overlay did not draw as one more quad");
        return;
    }
    const double frames = kBlocks * 4 * kBlockFrames;
    state.counters["overlay_copy_ms"] = (copied - bare) * 1e3 / frames;
    state.counters["overlay_modulated_ms"] = (modulated - bare) * 1e3 / frames;
    state.counters["frame_without_overlay_ms"] = bare * 1e3 / frames;
    state.counters["overlay_vs_modulated"] = (copied - bare) / (modulated - bare);
}
BENCHMARK(hurtOverlay)->Iterations(20)->Unit(benchmark::kMillisecond);

// The same frames one way only, for counting instructions per frame under callgrind:
//   valgrind --tool=callgrind build/bench/real_frame --benchmark_filter=overlayFrames/0
// 0: the overlay from faded copies, 1: modulated by SDL, 2: not shown.
void overlayFrames(benchmark::State& state) {
    bench::StageFixture fixture(kStage);
    bench::StageFixture::run(kFramesIntoTheRun);
    Sprite* overlay = bench::StageFixture::play()->run().hurtOverlay;
    Renderer renderer;
    if (!renderer.createSoftwareTarget(800, 480)) {
        state.SkipWithError("no software renderer");
        return;
    }
    const auto mode = state.range(0);
    renderer.setFadedCopiesEnabled(mode == 0);
    int frame = 0;
    for (auto _ : state) {
        overlay->setOpacity(mode == 2 ? 0 : overlayOpacity(frame++));
        drawSoftwareFrame(renderer);
    }
}
BENCHMARK(overlayFrames)->Arg(0)->Arg(1)->Arg(2)->Iterations(100)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(realFrame, software_800x480, "software", 800, 480)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(realFrame, software_1920x1080, "software", 1920, 1080)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(realFrame, opengl_800x480, "opengl", 800, 480)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(realFrame, opengl_1920x1080, "opengl", 1920, 1080)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
