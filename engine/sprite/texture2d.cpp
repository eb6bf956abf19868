#include "engine/sprite/texture2d.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/sprite/image_budget.h"
#include "engine/sprite/picture_decode.h"
#include "engine/sprite/picture_preloader.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Every live texture, so that a renderer going away can reach the device copies made for it.
std::vector<Texture2D*>& liveTextures() {
    // Never destroyed, so a texture freed late at exit still finds it.
    static auto* textures = new std::vector<Texture2D*>();
    return *textures;
}

// The budget of all pictures together, checked on the game's thread against what is loaded now
// (the decoding itself may run elsewhere and knows nothing of the others). `replacing`: the pixels
// of a texture being reloaded, which its new pixels take the place of. Empty when it fits.
std::string pastTheBudgetOfAll(const std::string& fullPath, ImageSize size, long long replacing = 0) {
    const std::string problem = imageBudgetProblem(size, Texture2D::livePixels() - replacing);
    return problem.empty() ? problem : "Texture2D: cannot load '" + fullPath + "': " + problem;
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

} // namespace

Texture2D::Texture2D() {
    liveTextures().push_back(this);
}

Texture2D::~Texture2D() {
    // Pixels still on their way are freed with the texture, never decoded for it.
    if (pixelsAwaited_) {
        if (std::optional<DecodedPicture> preloaded = PicturePreloader::shared().take(path_)) {
            freeDecodedSurface(preloaded->pixels);
        }
    }
    releaseDeviceTexture();
    freeDecodedSurface(surface_);
    auto& live = liveTextures();
    live.erase(std::find(live.begin(), live.end(), this));
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    auto* texture = new Texture2D();
    if (!texture->initWithFile(fullPath)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, const std::string& label) {
    auto* texture = new Texture2D();
    if (!texture->initWithSurface(surface, label)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithFile(const std::string& fullPath) {
    path_ = fullPath;
    fromFile_ = true;
    // A picture the start-up is decoding on another thread comes from there: with its declared size
    // now and its pixels when they are first needed.
    PicturePreloader& preloader = PicturePreloader::shared();
    if (std::optional<ImageSize> size = preloader.declaredSize(fullPath)) {
        if (std::string problem = pastTheBudgetOfAll(fullPath, *size); !problem.empty()) {
            if (std::optional<DecodedPicture> preloaded = preloader.take(fullPath)) {
                freeDecodedSurface(preloaded->pixels);
            }
            log(problem);
            return false;
        }
        width_ = size->width;
        height_ = size->height;
        pixelsAwaited_ = true;
        return true;
    }
    std::optional<DecodedPicture> preloaded = preloader.take(fullPath);
    DecodedPicture decoded = preloaded ? std::move(*preloaded) : decodePicture(fullPath);
    if (decoded.pixels == nullptr) {
        log(decoded.problem);
        return false;
    }
    if (std::string problem = pastTheBudgetOfAll(fullPath, {decoded.pixels->w, decoded.pixels->h});
        !problem.empty()) {
        freeDecodedSurface(decoded.pixels);
        log(problem);
        return false;
    }
    adoptSurface(decoded.pixels, decoded.opaque);
    return true;
}

bool Texture2D::initWithSurface(SDL_Surface* surface, const std::string& label) {
    path_ = label;
    fromFile_ = false;
    // A copy: the caller keeps its surface, and the copy is in the one layout every texture has.
    SDL_Surface* pixels =
        surface != nullptr ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (pixels == nullptr) {
        logf("Texture2D: no pixels for '%s'", label.c_str());
        return false;
    }
    adoptSurface(pixels, isEveryPixelOpaque(pixels));
    return true;
}

void Texture2D::takeAwaitedPixels() const {
    pixelsAwaited_ = false;
    // Decoded here after all when the preloader let its pictures go (PicturePreloader::finish).
    std::optional<DecodedPicture> preloaded = PicturePreloader::shared().take(path_);
    DecodedPicture decoded = preloaded ? std::move(*preloaded) : decodePicture(path_);
    if (decoded.pixels == nullptr) {
        // The header was sound but the rest was not: the picture keeps its size and draws nothing.
        log(decoded.problem);
        return;
    }
    adoptSurface(decoded.pixels, decoded.opaque);
}

void Texture2D::adoptSurface(SDL_Surface* surface, bool opaque) const {
    freeDecodedSurface(surface_);
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
    opaque_ = opaque;
}

bool Texture2D::reload() {
    receivePixels();
    releaseDeviceTexture();
    if (!fromFile_) {
        return true;
    }
    DecodedPicture decoded = decodePicture(path_);
    if (decoded.pixels != nullptr) {
        decoded.problem = pastTheBudgetOfAll(path_, {decoded.pixels->w, decoded.pixels->h},
                                             static_cast<long long>(width_) * height_);
        if (!decoded.problem.empty()) {
            freeDecodedSurface(decoded.pixels);
            decoded.pixels = nullptr;
        }
    }
    if (decoded.pixels == nullptr) {
        log(decoded.problem);
        logf("Texture2D: reload of '%s' failed; keeping the old pixels", path_.c_str());
        return false;
    }
    adoptSurface(decoded.pixels, decoded.opaque);
    return true;
}

SDL_Texture* Texture2D::deviceTexture(SDL_Renderer* renderer) {
    if (device_ != nullptr && deviceOwner_ == renderer) {
        return device_;
    }
    releaseDeviceTexture();
    receivePixels();
    if (renderer == nullptr || surface_ == nullptr) {
        return nullptr;
    }
    device_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (device_ == nullptr) {
        logf("Texture2D: renderer refused '%s': %s", path_.c_str(), SDL_GetError());
        return nullptr;
    }
    deviceOwner_ = renderer;
    SDL_SetTextureBlendMode(device_, SDL_BLENDMODE_BLEND);
    // Nearest sampling keeps the software renderer's pictures exact (screenshot tests compare
    // pixels); a GPU stretching the design area to a large window looks better smoothed.
    SDL_SetTextureScaleMode(device_,
                            isSoftwareRenderer(renderer) ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return device_;
}

void Texture2D::releaseDeviceTexture() {
    if (device_ != nullptr) {
        SDL_DestroyTexture(device_);
    }
    device_ = nullptr;
    deviceOwner_ = nullptr;
}

void Texture2D::forgetDeviceTexturesOf(SDL_Renderer* renderer) {
    for (Texture2D* texture : liveTextures()) {
        if (texture->deviceOwner_ == renderer) {
            texture->device_ = nullptr;
            texture->deviceOwner_ = nullptr;
        }
    }
}

void Texture2D::releaseDeviceTexturesOf(SDL_Renderer* renderer) {
    for (Texture2D* texture : liveTextures()) {
        if (texture->deviceOwner_ == renderer) {
            texture->releaseDeviceTexture();
        }
    }
}

long long Texture2D::livePixels() {
    long long pixels = 0;
    for (const Texture2D* texture : liveTextures()) {
        pixels += static_cast<long long>(texture->width_) * texture->height_;
    }
    return pixels;
}

std::size_t Texture2D::reloadEveryTexture() {
    std::size_t reloaded = 0;
    for (Texture2D* texture : liveTextures()) {
        if (texture->reload()) {
            ++reloaded;
        }
    }
    return reloaded;
}

} // namespace engine
