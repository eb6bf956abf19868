#include "engine/sprite/texture2d.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/sprite/image_budget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Every live texture, so that a renderer going away can reach the device copies made for it.
std::vector<Texture2D*>& liveTextures() {
    // Never destroyed, so a texture freed late at exit still finds it.
    static auto* textures = new std::vector<Texture2D*>();
    return *textures;
}

// A surface made over another's pixels keeps that other surface as its owner in `userdata`;
// freeing the view frees the owner too.
void freeSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return;
    }
    auto* owner = static_cast<SDL_Surface*>(surface->userdata);
    SDL_FreeSurface(surface);
    SDL_FreeSurface(owner);
}

// One pixel layout for every texture: the software renderer blits ARGB8888 without conversion, and
// tests read pixels without caring what the file held. A 32-bit picture (what PNGs decode to) is
// reordered where it lies, so a large picture never exists twice in memory while it loads.
SDL_Surface* toArgb(SDL_Surface* decoded) {
    if (decoded == nullptr) {
        return nullptr;
    }
    if (decoded->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return decoded;
    }
    if (decoded->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(decoded) &&
        SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                          SDL_PIXELFORMAT_ARGB8888, decoded->pixels, decoded->pitch) == 0) {
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(decoded->pixels, decoded->w, decoded->h, 32,
                                                               decoded->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (view != nullptr) {
            view->userdata = decoded;
            return view;
        }
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return converted;
}

// Refuses a picture past the budget from the size its header declares, before a pixel is decoded:
// a 2 KB JPEG may declare 16000 × 16000.
// `replacing`: the pixels of a texture that is being reloaded, which its new pixels take the place of.
bool fitsTheBudget(const std::string& fullPath, ImageSize size, long long replacing) {
    const std::string problem = imageBudgetProblem(size, Texture2D::livePixels() - replacing);
    if (!problem.empty()) {
        logf("Texture2D: cannot load '%s': %s", fullPath.c_str(), problem.c_str());
        return false;
    }
    return true;
}

SDL_Surface* decodeFile(const std::string& fullPath, long long replacing = 0) {
    const std::optional<Bytes> file = ResourcePaths::readPath(fullPath);
    if (!file) {
        logf("Texture2D: cannot load '%s': the file cannot be read", fullPath.c_str());
        return nullptr;
    }
    if (const auto declared = declaredImageSize(*file);
        declared && !fitsTheBudget(fullPath, *declared, replacing)) {
        return nullptr;
    }
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(file->data(), static_cast<int>(file->size())), 1);
    if (decoded == nullptr) {
        logf("Texture2D: cannot load '%s': %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    // Kinds of file whose header is not read here are checked once decoded.
    if (!fitsTheBudget(fullPath, {decoded->w, decoded->h}, replacing)) {
        SDL_FreeSurface(decoded);
        return nullptr;
    }
    SDL_Surface* converted = toArgb(decoded);
    if (converted == nullptr) {
        logf("Texture2D: cannot convert '%s': %s", fullPath.c_str(), SDL_GetError());
    }
    return converted;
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
    releaseDeviceTexture();
    freeSurface(surface_);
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
    SDL_Surface* pixels = decodeFile(fullPath);
    if (pixels == nullptr) {
        return false;
    }
    adoptSurface(pixels);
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
    adoptSurface(pixels);
    return true;
}

void Texture2D::adoptSurface(SDL_Surface* surface) {
    freeSurface(surface_);
    surface_ = surface;
    width_ = surface->w;
    height_ = surface->h;
}

bool Texture2D::reload() {
    releaseDeviceTexture();
    if (!fromFile_) {
        return true;
    }
    SDL_Surface* pixels = decodeFile(path_, static_cast<long long>(width_) * height_);
    if (pixels == nullptr) {
        logf("Texture2D: reload of '%s' failed; keeping the old pixels", path_.c_str());
        return false;
    }
    adoptSurface(pixels);
    return true;
}

SDL_Texture* Texture2D::deviceTexture(SDL_Renderer* renderer) {
    if (device_ != nullptr && deviceOwner_ == renderer) {
        return device_;
    }
    releaseDeviceTexture();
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
