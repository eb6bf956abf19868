// What a frame of play costs the renderer, against a bare SDL_RenderGeometry loop drawing the same
// quads with one call per texture, both with SDL's software renderer into an 800 × 480 surface.
//   build/bench/render
// The scene: three 25 × 15 tile grids of 32-pixel tiles side by side as the segment stream lays
// them (the third off screen), four mostly filled layers each (two tilesets), as batch nodes of
// sprites, plus 100 sprites from four sheets, either in one batch node per sheet ("batched") or
// as loose children alternating between sheets ("interleaved", the worst order for batching).
// Counters: "fps" frames per second of the renderer, "draw_calls" and "quads" per frame, and
// "vs_bare" the renderer's time per frame over the bare loop's (the target is at most 1.3).

#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_batch_node.h"
#include "engine/sprite/sprite_frame.h"
#include "engine/sprite/texture2d.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kTile = 32;
constexpr int kColumns = 25;
constexpr int kRows = 15;
constexpr int kLayers = 4;
constexpr int kMaps = 3;
constexpr int kSprites = 100;
constexpr int kSheets = 4;
constexpr int kWidth = 800;
constexpr int kHeight = 480;
// Where the three grids start: the oldest half gone off to the left, the newest still to come.
constexpr std::array<float, kMaps> kMapX = {-300.0f, 500.0f, 1300.0f};
// Frames per block when the renderer and the bare loop take turns; longer blocks, steadier ratio.
constexpr int kBlockFrames = 10;
constexpr int kBlocks = 30;

// A texture of coloured 32-pixel cells; `holes` punches transparent pixels into every cell, as
// decoration tiles have.
Texture2D* makeCellTexture(int cellsWide, int cellsHigh, std::uint32_t seed, bool holes) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, cellsWide * kTile, cellsHigh * kTile, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            std::uint32_t cell =
                static_cast<std::uint32_t>((y / kTile) * cellsWide + x / kTile) * 2654435761u + seed;
            bool hole = holes && ((x + y) % 7 == 0);
            std::uint32_t alpha = hole ? 0u : 255u;
            row[x] = (alpha << 24) | (cell & 0x00ffffffu);
        }
    }
    Texture2D* texture = Texture2D::createWithSurface(surface, "bench cells");
    SDL_FreeSurface(surface);
    texture->retain();
    return texture;
}

// Most cells filled: one in eleven left empty, at places that differ per layer.
bool cellFilled(int map, int layer, int column, int row) {
    return (column * 7 + row * 3 + layer * 5 + map) % 11 != 0;
}

Rect tileRect(int layer, int column, int row) {
    int index = (column + row * 3 + layer) % 64;
    return Rect(static_cast<float>(index % 8 * kTile), static_cast<float>(index / 8 * kTile), kTile, kTile);
}

Vec2 spritePosition(int i) {
    return {static_cast<float>(20 + (i * 73) % 760), static_cast<float>(20 + (i * 37) % 440)};
}

Rect sheetFrameRect(int i) {
    return Rect(static_cast<float>(i % 4 * kTile), static_cast<float>(i / 4 % 4 * kTile), kTile, kTile);
}

struct BenchWorld {
    std::array<Texture2D*, 2> tilesets{};
    std::array<Texture2D*, kSheets> sheets{};
    RefPtr<Node> root;

    explicit BenchWorld(bool batchedSprites) {
        tilesets = {makeCellTexture(8, 8, 11, false), makeCellTexture(8, 8, 23, true)};
        for (int s = 0; s < kSheets; ++s) {
            sheets[static_cast<std::size_t>(s)] =
                makeCellTexture(4, 4, 101u + static_cast<std::uint32_t>(s), true);
        }
        root = RefPtr<Node>(Node::create());
        addMaps();
        addSprites(batchedSprites);
    }
    ~BenchWorld() {
        root.reset();
        AutoreleasePool::drain();
        for (Texture2D* t : tilesets) {
            t->release();
        }
        for (Texture2D* t : sheets) {
            t->release();
        }
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    void addMaps() {
        for (int m = 0; m < kMaps; ++m) {
            Node* map = Node::create();
            map->setPosition(kMapX[static_cast<std::size_t>(m)], 0);
            root->addChild(map);
            for (int l = 0; l < kLayers; ++l) {
                SpriteBatchNode* layer = SpriteBatchNode::createWithTexture(tilesets[l < 2 ? 0 : 1]);
                map->addChild(layer, l);
                for (int r = 0; r < kRows; ++r) {
                    for (int c = 0; c < kColumns; ++c) {
                        if (!cellFilled(m, l, c, r)) {
                            continue;
                        }
                        Sprite* tile = Sprite::createWithTexture(layer->getTexture(), tileRect(l, c, r));
                        tile->setAnchorPoint(Vec2(0, 0));
                        tile->setPosition(static_cast<float>(c * kTile),
                                          static_cast<float>((kRows - 1 - r) * kTile));
                        layer->addChild(tile);
                    }
                }
            }
        }
    }

    void addSprites(bool batched) {
        std::array<Node*, kSheets> parents{};
        for (int s = 0; s < kSheets; ++s) {
            parents[static_cast<std::size_t>(s)] =
                batched ? static_cast<Node*>(
                              SpriteBatchNode::createWithTexture(sheets[static_cast<std::size_t>(s)]))
                        : root.get();
            if (batched) {
                root->addChild(parents[static_cast<std::size_t>(s)], 10);
            }
        }
        for (int i = 0; i < kSprites; ++i) {
            std::size_t sheet = static_cast<std::size_t>(i % kSheets);
            Sprite* sprite = Sprite::createWithSpriteFrame(
                SpriteFrame::createWithTexture(sheets[sheet], sheetFrameRect(i)));
            sprite->setPosition(spritePosition(i));
            parents[sheet]->addChild(sprite, 10);
        }
    }
};

// The same quads, laid out by hand in output pixels, grouped by texture.
struct BareQuads {
    std::vector<std::pair<SDL_Texture*, std::vector<SDL_Vertex>>> perTexture;
    std::vector<int> indices;
    std::size_t quads = 0;

    void add(std::size_t slot, Texture2D* texture, float x, float yTop, const Rect& src) {
        auto& vertices = perTexture[slot].second;
        float tw = static_cast<float>(texture->getPixelsWide()),
              th = static_cast<float>(texture->getPixelsHigh());
        float u0 = src.minX() / tw, u1 = src.maxX() / tw, v0 = src.minY() / th, v1 = src.maxY() / th;
        SDL_Color white{255, 255, 255, 255};
        float w = src.size.width, h = src.size.height;
        vertices.push_back({{x, yTop + h}, white, {u0, v1}});
        vertices.push_back({{x + w, yTop + h}, white, {u1, v1}});
        vertices.push_back({{x, yTop}, white, {u0, v0}});
        vertices.push_back({{x + w, yTop}, white, {u1, v0}});
        ++quads;
    }
};

BareQuads layOutBare(const BenchWorld& world, SDL_Renderer* sdl) {
    BareQuads bare;
    for (Texture2D* t : world.tilesets) {
        bare.perTexture.push_back({t->deviceTexture(sdl), {}});
    }
    for (Texture2D* t : world.sheets) {
        bare.perTexture.push_back({t->deviceTexture(sdl), {}});
    }
    for (int m = 0; m < kMaps; ++m) {
        for (int l = 0; l < kLayers; ++l) {
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < kColumns; ++c) {
                    float x = kMapX[static_cast<std::size_t>(m)] + static_cast<float>(c * kTile);
                    if (!cellFilled(m, l, c, r) || x + kTile <= 0 || x >= kWidth) {
                        continue;
                    }
                    std::size_t slot = l < 2 ? 0 : 1;
                    bare.add(slot, world.tilesets[slot], x, static_cast<float>(r * kTile), tileRect(l, c, r));
                }
            }
        }
    }
    for (int i = 0; i < kSprites; ++i) {
        std::size_t sheet = static_cast<std::size_t>(i % kSheets);
        Vec2 p = spritePosition(i);
        bare.add(2 + sheet, world.sheets[sheet], p.x - kTile / 2.0f, kHeight - p.y - kTile / 2.0f,
                 sheetFrameRect(i));
    }
    std::size_t most = 0;
    for (auto& [texture, vertices] : bare.perTexture) {
        most = std::max(most, vertices.size() / 4);
    }
    for (std::size_t q = 0; q < most; ++q) {
        int b = static_cast<int>(q * 4);
        bare.indices.insert(bare.indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
    return bare;
}

// Kept out of line so a profiler (callgrind) can count each frame kind on its own.
[[gnu::noinline]] void drawEngineFrame(Renderer& renderer, Node* root) {
    renderer.beginFrame(Size(kWidth, kHeight), FitPolicy::ExactFit);
    renderer.drawTree(root);
    renderer.endFrame();
}

[[gnu::noinline]] void drawBareFrame(SDL_Renderer* sdl, const BareQuads& bare) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const auto& [texture, vertices] : bare.perTexture) {
        SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()),
                           bare.indices.data(), static_cast<int>(vertices.size() / 4 * 6));
    }
}

template <class Draw> double timeFrames(Draw&& draw, int frames) {
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        draw();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_RenderFrame(benchmark::State& state, bool batchedSprites) {
    Renderer renderer;
    if (!renderer.createSoftwareTarget(kWidth, kHeight)) {
        state.SkipWithError("no software renderer");
        return;
    }
    BenchWorld world(batchedSprites);
    drawEngineFrame(renderer, world.root.get());
    for (auto _ : state) {
        drawEngineFrame(renderer, world.root.get());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = static_cast<double>(renderer.drawCallsLastFrame());
    state.counters["quads"] = static_cast<double>(renderer.quadsLastFrame());

    // The reference, in turns with the renderer so both see the same machine.
    BareQuads bare = layOutBare(world, renderer.sdlRenderer());
    if (bare.quads != renderer.quadsLastFrame()) {
        state.SkipWithError("the bare loop does not draw the renderer's quads");
        return;
    }
    double engineSeconds = 0, bareSeconds = 0;
    for (int block = 0; block < kBlocks; ++block) {
        engineSeconds += timeFrames([&] { drawEngineFrame(renderer, world.root.get()); }, kBlockFrames);
        bareSeconds += timeFrames([&] { drawBareFrame(renderer.sdlRenderer(), bare); }, kBlockFrames);
    }
    state.counters["vs_bare"] = engineSeconds / bareSeconds;
    state.counters["bare_fps"] = kBlocks * kBlockFrames / bareSeconds;
}

BENCHMARK_CAPTURE(BM_RenderFrame, batched, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderFrame, interleaved, false)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
