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
    return alpha < 255 && texture.surface() != nullptr &&
           texture.getPixelsWide() * texture.getPixelsHigh() >= kMinPixels;
}

// The alpha of every pixel times `alpha` / 255, rounded down as SDL's own modulation rounds, so the
// copy blends to the picture the modulated draw gives.
bool FadedCopies::fade(const Copy& copy, std::uint8_t alpha) {
    SDL_Surface* source = copy.source->surface();
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy.device, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    const std::uint32_t factor = alpha;
    for (int y = 0; y < source->h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(source->pixels) + y * source->pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < source->w; ++x) {
            const std::uint32_t argb = in[x];
            const std::uint32_t a = (argb >> 24) * factor / 255;
            out[x] = (a << 24) | (argb & 0x00ffffffu);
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
        // Held while the copy lives, so the picture is never freed under it.
        texture->retain();
        copies_.push_back(copy);
        found = copies_.end() - 1;
    }
    found->idleFrames = 0;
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
        if (++copy.idleFrames > kIdleFramesBeforeRelease) {
            release(copy, true, true);
        }
    }
    std::erase_if(copies_, [](const Copy& c) { return c.source == nullptr; });
}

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

void FadedCopies::forgetAll() {
    for (Copy& copy : copies_) {
        release(copy, false, false);
    }
    copies_.clear();
}

} // namespace engine
