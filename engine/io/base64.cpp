/*
 * Turns base64 text into bytes in one pass, driven by a 256-entry table built at compile time. The
 * table gives every possible character either its 6-bit value or a marker for space, padding or
 * invalid, so the decoding loop classifies a character with one lookup. Each four symbols become
 * three bytes, and a shorter last group is settled after the loop.
 */
#include "engine/io/base64.h"

#include <array>

namespace engine {
namespace {

// The markers lie above 63, so they cannot be mistaken for a symbol's value.
constexpr std::uint8_t kInvalid = 0xFF;
constexpr std::uint8_t kSpace = 0xFE;
constexpr std::uint8_t kPad = 0xFD;

constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) {
        entry = kInvalid;
    }
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::uint8_t i = 0; i < 64; ++i) {
        table[static_cast<unsigned char>(alphabet[i])] = i;
    }
    for (char space : {' ', '\t', '\n', '\r', '\f', '\v'}) {
        table[static_cast<unsigned char>(space)] = kSpace;
    }
    table['='] = kPad;
    return table;
}

constexpr auto kDecode = makeDecodeTable();

} // namespace

std::optional<Bytes> decodeBase64(std::string_view text) {
    Bytes out;
    // Rounded up to leave room for a partial last group: 10 characters reserve 9 bytes.
    out.reserve(text.size() / 4 * 3 + 3);
    std::uint32_t accumulator = 0;
    int symbols = 0;
    bool padding = false;
    for (char symbol : text) {
        const std::uint8_t value = kDecode[static_cast<unsigned char>(symbol)];
        if (value == kSpace) {
            continue;
        }
        if (value == kPad) {
            padding = true;
            continue;
        }
        // A data symbol after padding means the padding was not at the end.
        if (value == kInvalid || padding) {
            return std::nullopt;
        }
        accumulator = (accumulator << 6) | value;
        if (++symbols == 4) {
            out.push_back(static_cast<std::uint8_t>(accumulator >> 16));
            out.push_back(static_cast<std::uint8_t>(accumulator >> 8));
            out.push_back(static_cast<std::uint8_t>(accumulator));
            accumulator = 0;
            symbols = 0;
        }
    }
    // Two or three trailing symbols carry one or two bytes; a lone symbol carries none and is a fault.
    if (symbols == 1) {
        return std::nullopt;
    }
    // Two symbols hold 12 bits, of which the low 4 are dropped: "QQ" is 16 and 16, accumulator
    // 0x410, which gives the byte 0x41.
    if (symbols == 2) {
        out.push_back(static_cast<std::uint8_t>(accumulator >> 4));
    } else if (symbols == 3) {
        out.push_back(static_cast<std::uint8_t>(accumulator >> 10));
        out.push_back(static_cast<std::uint8_t>(accumulator >> 2));
    }
    return out;
}

} // namespace engine
