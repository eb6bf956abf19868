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

// The budget of all pictures in memory together: 67,108,864 pixels (256 MB, four of the largest
// single pictures). The game's own pictures take about 8.5 million pixels; raising this lets a
// bigger picture pack load, and lets it take that much more memory.
inline constexpr long long kMaxAllTexturesPixels = 1LL << 26;

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size a PNG, JPEG, GIF or BMP file declares in its header, read without decoding a pixel.
// Nothing for any other kind of file, or a header cut short.
std::optional<ImageSize> declaredImageSize(std::span<const std::uint8_t> file);

// Empty when a picture of this size fits the budget; otherwise why it does not, for the log line.
// `pixelsInUse` are those of the pictures already in memory.
std::string imageBudgetProblem(ImageSize size, long long pixelsInUse = 0);

} // namespace engine
