#pragma once

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

// Copies of large pictures with their opacity already multiplied into their alpha, for the software
// renderer. Blending a picture at an opacity below full sends SDL's software blitter down its
// general path, several times slower per pixel than the plain per-pixel-alpha blend (which skips
// transparent pixels outright). A full-screen picture that fades (the hurt overlay) therefore
// draws far cheaper from a copy faded once per opacity it takes. GPU renderers modulate for free
// and never use these.
class FadedCopies {
public:
    // Pictures smaller than this (in pixels) draw modulated: the fading would cost more than it saves.
    // Lowering it lets smaller fading pictures use copies, at a copy's memory each.
    static constexpr int kMinPixels = 256 * 256;
    // A copy not drawn for this many frames is freed; a picture that fades now and then keeps no
    // memory between its fades.
    static constexpr int kIdleFramesBeforeRelease = 120;

    FadedCopies() = default;
    ~FadedCopies();
    FadedCopies(const FadedCopies&) = delete;
    FadedCopies& operator=(const FadedCopies&) = delete;

    // True when `texture` drawn at `alpha` (below 255) is worth a faded copy.
    static bool worthwhile(const Texture2D& texture, std::uint8_t alpha);
    // `texture` faded to `alpha`, for drawing on `renderer` at full opacity; null when the renderer
    // refuses the copy (the caller then draws modulated).
    SDL_Texture* copyOf(Texture2D* texture, std::uint8_t alpha, SDL_Renderer* renderer);
    // The end of a frame: copies idle for too long are freed.
    void endFrame();
    // Frees every copy (the renderer is going away or changing).
    void releaseAll();
    // Forgets every copy without destroying it (the device that held it was lost).
    void forgetAll();
    std::size_t size() const { return copies_.size(); }

private:
    // Pixels x0 … x1 − 1 of row y, none of them fully transparent.
    struct Span {
        int y, x0, x1;
    };
    struct Copy {
        Texture2D* source = nullptr;
        // Where the picture shows at all: fully transparent pixels stay so at any opacity, so a
        // fade rewrites only these (the hurt overlay's clear middle is four tenths of it).
        std::vector<Span> visible;
        SDL_Texture* device = nullptr;
        SDL_Renderer* renderer = nullptr;
        int alpha = -1;
        int idleFrames = 0;
    };
    static bool fill(Copy& copy);
    static bool fade(const Copy& copy, std::uint8_t alpha);
    void release(Copy& copy, bool destroy, bool deferred);

    std::vector<Copy> copies_;
};

} // namespace engine
