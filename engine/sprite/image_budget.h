#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

// The largest picture a texture may be made from. Every side at most 8192 pixels (what renderers
// commonly take as one texture) and at most 16,777,216 pixels in all (4096 × 4096, 64 MB in
// memory). The game's largest picture is 1404 × 590; raising these lets bigger pictures load and a
// hostile file take more memory (4 bytes a pixel while loading, twice that once on screen).
inline constexpr int kMaxTextureSide = 8192;
inline constexpr long long kMaxTexturePixels = 1LL << 24;

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size a PNG, JPEG, GIF or BMP file declares in its header, read without decoding a pixel.
// Nothing for any other kind of file, or a header cut short.
std::optional<ImageSize> declaredImageSize(std::span<const std::uint8_t> file);

// Empty when a picture of this size fits the budget; otherwise why it does not, for the log line.
std::string imageBudgetProblem(ImageSize size);

} // namespace engine
