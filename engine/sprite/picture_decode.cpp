#include "engine/sprite/picture_decode.h"

#include "engine/io/resource_paths.h"
#include "engine/sprite/image_budget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

namespace engine {
namespace {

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

std::string cannotLoad(const std::string& fullPath, const std::string& reason) {
    return "Texture2D: cannot load '" + fullPath + "': " + reason;
}

DecodedPicture failure(std::string problem) {
    return {nullptr, std::move(problem)};
}

} // namespace

void prepareDecoding() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

DecodedPicture decodePicture(const std::string& fullPath) {
    const std::optional<Bytes> file = ResourcePaths::readPath(fullPath);
    if (!file) {
        return failure(cannotLoad(fullPath, "the file cannot be read"));
    }
    return decodePictureFile(fullPath, *file);
}

DecodedPicture decodePictureFile(const std::string& fullPath, std::span<const std::uint8_t> file) {
    // A 2 KB JPEG may declare 16000 × 16000: the size its header declares is checked first.
    if (const auto declared = declaredImageSize(file)) {
        if (std::string problem = imageBudgetProblem(*declared); !problem.empty()) {
            return failure(cannotLoad(fullPath, problem));
        }
    }
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (decoded == nullptr) {
        return failure(cannotLoad(fullPath, IMG_GetError()));
    }
    // Kinds of file whose header is not read here are checked once decoded.
    if (std::string problem = imageBudgetProblem({decoded->w, decoded->h}); !problem.empty()) {
        SDL_FreeSurface(decoded);
        return failure(cannotLoad(fullPath, problem));
    }
    SDL_Surface* converted = toArgb(decoded);
    if (converted == nullptr) {
        return failure("Texture2D: cannot convert '" + fullPath + "': " + SDL_GetError());
    }
    return {converted, {}, isEveryPixelOpaque(converted)};
}

bool isEveryPixelOpaque(const SDL_Surface* surface) {
    constexpr Uint32 kAlpha = 0xff000000u;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        Uint32 all = kAlpha;
        for (int x = 0; x < surface->w; ++x) {
            all &= row[x];
        }
        if ((all & kAlpha) != kAlpha) {
            return false;
        }
    }
    return true;
}

// A surface made over another's pixels keeps that other surface as its owner in `userdata`;
// freeing the view frees the owner too.
void freeDecodedSurface(SDL_Surface* surface) {
    if (surface == nullptr) {
        return;
    }
    auto* owner = static_cast<SDL_Surface*>(surface->userdata);
    SDL_FreeSurface(surface);
    SDL_FreeSurface(owner);
}

} // namespace engine
