/*
 * Reads a picture's width and height from the first bytes of its file, and judges a size against
 * the pixel limits, keeping no state between calls. declaredImageSize picks the format by its
 * signature, checks that enough bytes are there, then reads the fields; jpegSize has to walk
 * segments because a JPEG's size has no fixed offset. An unknown or short header gives no size,
 * which is why decodePictureFile repeats the budget check on the decoded surface.
 */
#include "engine/sprite/image_budget.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Bounds are the caller's duty: each one compares the file length first. Bytes 0x02 0x80 with a
// count of 2 give 2 × 256 + 128 = 640.
std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

std::int32_t littleEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    std::int32_t signedValue = 0;
    // Copying the bits keeps the sign, so FF FF FF FF reads as -1; a top-down BMP height relies on
    // it.
    std::memcpy(&signedValue, &value, sizeof value);
    return signedValue;
}

bool startsWith(std::span<const std::uint8_t> bytes, const char* magic, std::size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

// Sizes beyond an int are pinned to one, which any budget refuses.
int side(std::uint64_t value) {
    return value > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(value);
}

// The first "start of frame" segment of a JPEG holds its size; segments before it are skipped by
// their lengths, so a large EXIF block costs nothing.
std::optional<ImageSize> jpegSize(std::span<const std::uint8_t> file) {
    std::size_t at = 2;
    while (at + 4 <= file.size()) {
        if (file[at] != 0xFF) {
            return std::nullopt;
        }
        const std::uint8_t marker = file[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // markers without a length
            continue;
        }
        const std::uint32_t length = bigEndian(file, at + 2, 2);
        // C4, C8 and CC lie inside the range but are not frame headers (C4 holds Huffman tables),
        // so a size read from them would be unrelated bytes.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Marker, length and precision take 5 bytes, then come 2 of height and 2 of width, in
            // that order.
            if (at + 9 > file.size()) {
                return std::nullopt;
            }
            return ImageSize{side(bigEndian(file, at + 7, 2)), side(bigEndian(file, at + 5, 2))};
        }
        // The length counts its own two bytes, so less than 2 is malformed. A segment at 2 with
        // length 16 puts the next one at 20.
        if (length < 2) {
            return std::nullopt;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageSize> declaredImageSize(std::span<const std::uint8_t> file) {
    if (startsWith(file, "\x89PNG\r\n\x1a\n", 8)) {
        // The first chunk is IHDR: width and height, big-endian, right after its name.
        if (file.size() < 24 || std::memcmp(file.data() + 12, "IHDR", 4) != 0) {
            return std::nullopt;
        }
        return ImageSize{side(bigEndian(file, 16, 4)), side(bigEndian(file, 20, 4))};
    }
    if (startsWith(file, "\xFF\xD8", 2)) {
        return jpegSize(file);
    }
    if (startsWith(file, "GIF8", 4) && file.size() >= 10) {
        return ImageSize{static_cast<int>(file[6] | (file[7] << 8)),
                         static_cast<int>(file[8] | (file[9] << 8))};
    }
    if (startsWith(file, "BM", 2) && file.size() >= 26) {
        // A negative height means the rows run top-down; the size is its magnitude.
        const std::int64_t width = littleEndian32(file, 18);
        // 64 bits leave room for the magnitude of -2147483648, which `side` then pins.
        const std::int64_t height = littleEndian32(file, 22);
        return ImageSize{side(static_cast<std::uint64_t>(std::llabs(width))),
                         side(static_cast<std::uint64_t>(std::llabs(height)))};
    }
    return std::nullopt;
}

std::string imageBudgetProblem(ImageSize size, long long pixelsInUse) {
    // Even two sides pinned to the int limit multiply without overflow in 64 bits. 8192 × 4096
    // keeps to the side limit but is refused for its 33,554,432 pixels.
    const long long pixels = static_cast<long long>(size.width) * size.height;
    if (size.width > kMaxTextureSide || size.height > kMaxTextureSide || pixels > kMaxTexturePixels) {
        return std::to_string(size.width) + " × " + std::to_string(size.height) +
               " pixels is past the budget of " + std::to_string(kMaxTextureSide) + " pixels a side and " +
               std::to_string(kMaxTexturePixels) + " pixels in all";
    }
    if (pixelsInUse + pixels > kMaxAllTexturesPixels) {
        return std::to_string(size.width) + " × " + std::to_string(size.height) + " pixels with the " +
               std::to_string(pixelsInUse) + " already loaded is past the budget of " +
               std::to_string(kMaxAllTexturesPixels) + " pixels for all pictures together";
    }
    return {};
}

} // namespace engine
