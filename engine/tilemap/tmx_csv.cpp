#include "engine/tilemap/tmx_csv.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Sixteen bytes of text as eight 16-bit lanes. GCC and Clang turn operations on these vector types
// into SSE2 on x86 and NEON on ARM, with no code per target.
using Lanes = std::uint16_t __attribute__((vector_size(16)));
using SignedLanes = std::int16_t __attribute__((vector_size(16)));

constexpr std::size_t kLaneCount = 8;

std::string csvFault(const std::string& what, std::size_t index) {
    return "the CSV layer data holds " + what + " (value " + std::to_string(index + 1) + ")";
}

// Tab, newline, carriage return and space (and other control characters, which have no business
// in a layer either) count as spaces; the terminating NUL does not.
inline bool isCsvSpace(unsigned char c) {
    return c - 1u < static_cast<unsigned>(' ');
}
inline unsigned digitOf(unsigned char c) {
    return c - static_cast<unsigned>('0');
}

// Sixteen bytes read as eight (digit, comma) byte pairs, less "0,": a pair that is a digit and its
// comma becomes the digit's value, 0 to 9, and anything else a larger number.
Lanes digitCommaLanes(const unsigned char* p) {
    Lanes lanes;
    std::memcpy(&lanes, p, sizeof lanes);
    if constexpr (std::endian::native == std::endian::big) {
        lanes = (lanes >> 8) | (lanes << 8);
    }
    return lanes ^ static_cast<std::uint16_t>(',' << 8 | '0');
}

// How many lanes from the first are a digit and its comma, 0 to 8.
unsigned leadingSmallValues(Lanes lanes) {
    using LaneBytes = std::int8_t __attribute__((vector_size(8)));
    const auto above = __builtin_convertvector(lanes > 9, LaneBytes);
    std::uint64_t bad = 0;
    std::memcpy(&bad, &above, sizeof bad);
    if constexpr (std::endian::native == std::endian::big) {
        bad = __builtin_bswap64(bad);
    }
    return static_cast<unsigned>(std::countr_zero(bad)) / 8;
}

// Widens the eight lanes to eight GIDs, in two stores of four: each lane is paired with a zero
// lane above it (below it on a big-endian machine), which is what a 32-bit GID of the same value is.
void storeEightGids(Lanes lanes, std::uint32_t* out) {
    constexpr Lanes zero = {};
    Lanes low;
    Lanes high;
    if constexpr (std::endian::native == std::endian::little) {
        low = __builtin_shufflevector(lanes, zero, 0, 8, 1, 9, 2, 10, 3, 11);
        high = __builtin_shufflevector(lanes, zero, 4, 12, 5, 13, 6, 14, 7, 15);
    } else {
        low = __builtin_shufflevector(lanes, zero, 8, 0, 9, 1, 10, 2, 11, 3);
        high = __builtin_shufflevector(lanes, zero, 12, 4, 13, 5, 14, 6, 15, 7);
    }
    std::memcpy(out, &low, sizeof low);
    std::memcpy(out + 4, &high, sizeof high);
}

// Reads the text in one pass into a layer sized once, since maps are loaded mid-run and this is
// the bulk of a map's text. Most of it goes eight cells at a time (see readSmallValues); the rest,
// and every fault, one value at a time. The NUL after the text stops every scan of the one-value
// path without a bounds check.
class CsvLayerReader {
public:
    CsvLayerReader(std::string_view text, std::vector<std::uint32_t>& gids)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()), out_(gids.data()),
          expected_(gids.size()) {}

    bool read(TmxLayerSummary& summary, std::string& fault) {
        skipSpaces();
        while (*p_ != 0) {
            readSmallValues();
            if (!readValue(fault)) {
                return false;
            }
        }
        if (count_ != expected_) {
            fault = tmxLayerCountFault(count_, expected_);
            return false;
        }
        // Values below 10 carry no flag bits, so the fast path adds only to the largest.
        for (std::size_t i = 0; i < kLaneCount; ++i) {
            summary_.largest = std::max(summary_.largest, static_cast<std::uint32_t>(smallLargest_[i]));
        }
        summary = summary_;
        return true;
    }

private:
    void skipSpaces() {
        while (isCsvSpace(*p_)) {
            ++p_;
        }
    }

    // Takes the one-digit values each followed by its comma ("0,1,0,2,"), the shape of most of a
    // layer (empty cells, 0, fill most of any map and small tilesets keep their GIDs below 10),
    // sixteen bytes at a time: a few vector instructions check, widen and store eight values, a
    // small part of what reading them one by one costs. A line break ends a run of them, and is
    // stepped over here so that a whole layer goes this way. Stops at any other text (a longer
    // number, a space after a comma, the end of the layer), which the one-value path then reads.
    void readSmallValues() {
        const unsigned char* p = p_;
        std::size_t count = count_;
        SignedLanes largest = smallLargest_;
        while (end_ - p >= static_cast<std::ptrdiff_t>(sizeof(Lanes)) && expected_ - count >= kLaneCount) {
            const Lanes lanes = digitCommaLanes(p);
            const unsigned taken = leadingSmallValues(lanes);
            if (taken == 0) {
                break;
            }
            // All eight are stored; those past `taken` lie inside the layer and are written over
            // by the values read after them.
            storeEightGids(lanes, out_ + count);
            // The largest of all eight that read as a digit and its comma is still right past
            // `taken`: such a lane is the last digit of a value at least as large. They hold 0 to 9
            // once the others are cleared, so a signed maximum (one SSE2 instruction) does.
            const auto kept = std::bit_cast<SignedLanes>(lanes <= 9 ? lanes : Lanes{});
            largest = largest > kept ? largest : kept;
            count += taken;
            p += 2 * taken;
            if (taken < kLaneCount) {
                while (isCsvSpace(*p)) {
                    ++p;
                }
            }
        }
        count_ = count;
        p_ = p;
        smallLargest_ = largest;
    }

    // One value and the comma (and spaces) after it; false with `fault` set on anything else.
    bool readValue(std::string& fault) {
        skipSpaces();
        if (*p_ == 0) {
            return true; // a comma at the very end, as some writers leave
        }
        const unsigned char* const start = p_;
        std::uint64_t value = 0;
        for (unsigned digit = digitOf(*p_); digit < 10; digit = digitOf(*++p_)) {
            value = value * 10 + digit;
        }
        // An uint32 has at most 10 digits; counting them means a long number cannot wrap first.
        const std::size_t digits = static_cast<std::size_t>(p_ - start);
        if (digits == 0 || digits > 10 || value > UINT32_MAX) {
            fault = digits != 0 ? csvFault("a number too large for a GID", count_)
                    : *p_ == ','
                        ? csvFault("an empty value where an unsigned 32-bit number was expected", count_)
                        : csvFault(std::string("'") + static_cast<char>(*p_) +
                                       "' where an unsigned 32-bit number was expected",
                                   count_);
            return false;
        }
        if (count_ == expected_) {
            fault = tmxLayerCountFault(expected_, expected_, true);
            return false;
        }
        const auto gid = static_cast<std::uint32_t>(value);
        out_[count_++] = gid;
        summary_.allBits |= gid;
        summary_.largest = std::max(summary_.largest, gid);
        skipSpaces();
        if (*p_ == ',') {
            ++p_;
        } else if (*p_ != 0) {
            fault = csvFault(digitOf(*p_) < 10
                                 ? std::string("two numbers without a comma between them")
                                 : std::string("'") + static_cast<char>(*p_) + "' where a comma was expected",
                             count_);
            return false;
        }
        return true;
    }

    const unsigned char* p_;
    const unsigned char* const end_;
    std::uint32_t* const out_;
    const std::size_t expected_;
    std::size_t count_ = 0;
    TmxLayerSummary summary_;
    // The largest of the values the fast path took, lane by lane.
    SignedLanes smallLargest_ = {};
};

} // namespace

bool decodeTmxCsv(std::string_view text, std::vector<std::uint32_t>& gids, TmxLayerSummary& summary,
                  std::string& fault) {
    return CsvLayerReader(text, gids).read(summary, fault);
}

} // namespace engine
