#pragma once

#include <cstdint>
#include <span>
#include <string>

struct SDL_Surface;

namespace engine {

// An image file's pixels, in the one layout every texture has (ARGB8888, what the software renderer
// blits and OpenGL uploads without converting), or the reason there are none.
struct DecodedPicture {
    // Owned by whoever holds the result; free it with `freeDecodedSurface`. Null on a failure.
    SDL_Surface* pixels = nullptr;
    // The log line that says why there are no pixels; empty when there are.
    std::string problem;
    // Every pixel has the full alpha (see Texture2D::isOpaque).
    bool opaque = false;
};

// Reads and decodes the image file at `fullPath` (PNG or JPEG, told apart by content), refusing a
// picture past the image budget before a pixel is decoded. Logs nothing, touches no shared state:
// safe on any thread once `prepareDecoding` has run.
DecodedPicture decodePicture(const std::string& fullPath);
// The same for a file already read into memory.
DecodedPicture decodePictureFile(const std::string& fullPath, std::span<const std::uint8_t> file);

// Loads the decoders' libraries, which SDL_image does on first use without a lock. Call it on the
// main thread before any other thread decodes.
void prepareDecoding();

// Whether every pixel of an ARGB8888 surface has the full alpha.
bool isEveryPixelOpaque(const SDL_Surface* surface);

// Frees a surface from `decodePicture` (which may be a view over another surface's pixels).
void freeDecodedSurface(SDL_Surface* surface);

} // namespace engine
