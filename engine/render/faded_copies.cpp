/*
 * Keeps, for each pair of picture and renderer, one streaming texture that holds the picture with
 * an opacity already multiplied into its alpha. copyOf() makes the texture on first use through
 * fill(), which also records the spans that show, and fade() rewrites those spans from the source
 * surface when the opacity asked for differs from the last one. endFrame() counts the frames since
 * each copy was last asked for and frees the idle ones. A copy holds a reference on its source
 * picture from creation until release() gives it back.
 */
#include "engine/render/faded_copies.h"

#include "engine/base/log.h"
#include "engine/sprite/texture2d.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

FadedCopies::~FadedCopies() {
    releaseAll();
}

bool FadedCopies::worthwhile(const Texture2D& texture, std::uint8_t alpha) {
    // The surface is required because fill() and fade() read their pixels from it. A 256 x 256 or
    // a 1024 x 64 picture just reaches the limit.
    return alpha < 255 && texture.surface() != nullptr &&
           texture.getPixelsWide() * texture.getPixelsHigh() >= kMinPixels;
}

namespace {

const std::uint32_t* sourceRow(const SDL_Surface* source, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) +
                                                  y * source->pitch);
}

std::uint32_t* copyRow(void* pixels, int pitch, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
}

} // namespace

// Copies the picture as it is and finds where it shows.
bool FadedCopies::fill(Copy& copy) {
    SDL_Surface* source = copy.source->surface();
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy.device, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    copy.visible.clear();
    for (int y = 0; y < source->h; ++y) {
        const std::uint32_t* in = sourceRow(source, y);
        std::memcpy(copyRow(pixels, pitch, y), in, static_cast<std::size_t>(source->w) * 4);
        // Each pass skips a clear run, then measures a visible one: alphas 0, 0, 9, 9, 0 give the
        // single span {y, 2, 4}. A row that ends clear leaves x == start and adds no span.
        for (int x = 0; x < source->w;) {
            while (x < source->w && (in[x] >> 24) == 0) {
                ++x;
            }
            int start = x;
            while (x < source->w && (in[x] >> 24) != 0) {
                ++x;
            }
            if (x > start) {
                copy.visible.push_back({y, start, x});
            }
        }
    }
    SDL_UnlockTexture(copy.device);
    return true;
}

// The alpha of every visible pixel times `alpha` / 255, rounded down as SDL's own modulation
// rounds, so the copy blends to the picture the modulated draw gives.
bool FadedCopies::fade(const Copy& copy, std::uint8_t alpha) {
    SDL_Surface* source = copy.source->surface();
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy.device, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    std::uint32_t faded[256];
    // One table for all 256 source alphas saves a division per pixel. At alpha 128 a source alpha
    // of 200 becomes 200 * 128 / 255 = 100.
    for (std::uint32_t a = 0; a < 256; ++a) {
        faded[a] = (a * alpha / 255) << 24;
    }
    for (const Span& span : copy.visible) {
        // Reading from the source and not from the copy lets the opacity go up again, and keeps
        // rounding from piling up over successive fades.
        const std::uint32_t* in = sourceRow(source, span.y);
        std::uint32_t* out = copyRow(pixels, pitch, span.y);
        for (int x = span.x0; x < span.x1; ++x) {
            out[x] = faded[in[x] >> 24] | (in[x] & 0x00ffffffu);
        }
    }
    SDL_UnlockTexture(copy.device);
    return true;
}

SDL_Texture* FadedCopies::copyOf(Texture2D* texture, std::uint8_t alpha, SDL_Renderer* renderer) {
    auto found = std::find_if(copies_.begin(), copies_.end(),
                              [&](const Copy& c) { return c.source == texture && c.renderer == renderer; });
    if (found == copies_.end()) {
        Copy copy;
        copy.source = texture;
        copy.renderer = renderer;
        copy.device = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        texture->getPixelsWide(), texture->getPixelsHigh());
        if (copy.device == nullptr) {
            logf("Renderer: no faded copy of '%s': %s", texture->getPath().c_str(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(copy.device, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(copy.device, SDL_ScaleModeNearest);
        // The copy is not in the list yet, so a failure here has just the device texture to undo.
        if (!fill(copy)) {
            SDL_DestroyTexture(copy.device);
            return nullptr;
        }
        // Held while the copy lives, so the picture is never freed under it.
        texture->retain();
        copies_.push_back(copy);
        // push_back may have moved the elements, so the iterator is taken afresh.
        found = copies_.end() - 1;
    }
    found->idleFrames = 0;
    // A new copy has alpha -1, which no opacity equals, so its first use fades it. When fade()
    // fails the old value stays and the next call tries again.
    if (found->alpha != alpha) {
        if (!fade(*found, alpha)) {
            return nullptr;
        }
        found->alpha = alpha;
    }
    return found->device;
}

void FadedCopies::endFrame() {
    for (Copy& copy : copies_) {
        // The count is 1 after the frame that drew the copy, so it is freed at the end of the
        // 120th frame in a row without it.
        if (++copy.idleFrames > kIdleFramesBeforeRelease) {
            release(copy, true, true);
        }
    }
    std::erase_if(copies_, [](const Copy& c) { return c.source == nullptr; });
}

// Gives back the reference taken in copyOf() and clears source, the mark by which endFrame()
// erases the entry once its loop is done.
void FadedCopies::release(Copy& copy, bool destroy, bool deferred) {
    if (destroy && copy.device != nullptr) {
        SDL_DestroyTexture(copy.device);
    }
    // At the end of a frame the picture goes to the pool: the frame's step is not over yet.
    if (deferred) {
        copy.source->autorelease();
    } else {
        copy.source->release();
    }
    copy.source = nullptr;
    copy.device = nullptr;
}

void FadedCopies::releaseAll() {
    for (Copy& copy : copies_) {
        release(copy, true, false);
    }
    copies_.clear();
}

// The textures are not destroyed here, but the references on the pictures still have to be given
// back.
void FadedCopies::forgetAll() {
    for (Copy& copy : copies_) {
        release(copy, false, false);
    }
    copies_.clear();
}

} // namespace engine
