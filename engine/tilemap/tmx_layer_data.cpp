#include "engine/tilemap/tmx_layer_data.h"

#include "engine/io/base64.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace engine {
namespace {

std::string countFault(std::size_t got, std::size_t expected, bool atLeast = false) {
    return std::string("the layer data holds ") + (atLeast ? "more than " : "") + std::to_string(got) +
           " tiles, width × height is " + std::to_string(expected);
}

bool isText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// The text of <data>, NUL-terminated: its one text node when it has one (the usual case, no copy),
// else all its text nodes joined in `storage`.
std::string_view dataText(const pugi::xml_node& data, std::string& storage) {
    const pugi::xml_node first = data.first_child();
    if (first && !first.next_sibling() && isText(first)) {
        return first.value();
    }
    for (const pugi::xml_node& child : data.children()) {
        if (isText(child)) {
            storage += child.value();
        }
    }
    return storage;
}

bool parseGid(std::string_view text, std::uint32_t& gid) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), gid);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool decodeTiles(const pugi::xml_node& data, std::size_t expected, std::vector<std::uint32_t>& gids,
                 std::string& fault) {
    gids.reserve(expected);
    for (const pugi::xml_node& tile : data.children()) {
        if (tile.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(tile.name(), "chunk") == 0) {
            fault = "chunked layer data belongs to infinite maps, which are not supported";
            return false;
        }
        if (std::strcmp(tile.name(), "tile") != 0) {
            continue;
        }
        if (gids.size() == expected) {
            fault = countFault(expected, expected, true);
            return false;
        }
        std::uint32_t gid = 0;
        const pugi::xml_attribute attribute = tile.attribute("gid");
        if (attribute && !parseGid(attribute.value(), gid)) {
            fault = std::string("tile gid \"") + attribute.value() + "\" is not an unsigned 32-bit number";
            return false;
        }
        gids.push_back(gid);
    }
    if (gids.size() != expected) {
        fault = countFault(gids.size(), expected);
        return false;
    }
    return true;
}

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

// Reads "1,0,2,\n3,…" in one pass into a layer sized once, since maps are loaded mid-run and this
// is the bulk of a map's text. Most of it goes four cells at a time (see readSmallValues); the
// rest, and every fault, one value at a time. The text is NUL-terminated (pugixml's and
// std::string's both are), so the NUL stops every scan of the one-value path without a bounds check.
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
            fault = countFault(count_, expected_);
            return false;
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

    // Takes runs of eight bytes that hold four one-digit values each followed by its comma
    // ("0,1,0,2,"), the shape of most of a layer: empty cells (0) fill most of any map and small
    // tilesets keep their GIDs below 10. One 64-bit word checks and splits all four, about a
    // quarter of what reading them one by one costs. Stops, having taken nothing of it, at any
    // other text (a space after a comma, a longer number, the end of the layer), which the
    // one-value path then reads.
    void readSmallValues() {
        const auto room = std::min(static_cast<std::size_t>(end_ - p_) / 8, (expected_ - count_) / 4);
        const unsigned char* p = p_;
        std::uint32_t* out = out_ + count_;
        std::uint32_t largest = summary_.largest;
        for (const unsigned char* const stop = p + room * 8; p != stop; p += 8, out += 4) {
            const std::uint64_t lanes = digitCommaLanes(p);
            if (((lanes | (lanes + kTenUp)) & kNotADigitOrComma) != 0) {
                break;
            }
            const std::uint32_t values[4] = {lane(lanes, 0), lane(lanes, 1), lane(lanes, 2), lane(lanes, 3)};
            std::memcpy(out, values, sizeof values);
            // Values below 10 carry no flag bits, so only the largest needs noting.
            largest = std::max({largest, values[0], values[1], values[2], values[3]});
        }
        count_ = static_cast<std::size_t>(out - out_);
        p_ = p;
        summary_.largest = largest;
    }

    // Eight bytes read as a little-endian word of (digit, comma) byte pairs and XORed with
    // "0,0,0,0,": each digit's value is left in an even byte and each comma leaves zero in the odd
    // one after it. Adding kTenUp to an even byte above 9 sets its top bit or carries into the
    // next byte, and either shows under kNotADigitOrComma, as does anything in an odd byte.
    static constexpr std::uint64_t kTenUp = 0x0076007600760076u;
    static constexpr std::uint64_t kNotADigitOrComma = 0xFF80FF80FF80FF80u;
    static std::uint64_t digitCommaLanes(const unsigned char* p) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        if constexpr (std::endian::native == std::endian::big) {
            word = __builtin_bswap64(word);
        }
        return word ^ 0x2C302C302C302C30u;
    }
    static std::uint32_t lane(std::uint64_t lanes, int i) {
        return static_cast<std::uint32_t>(lanes >> (16 * i)) & 0xFFu;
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
            fault = countFault(expected_, expected_, true);
            return false;
        }
        out_[count_++] = static_cast<std::uint32_t>(value);
        summary_.allBits |= static_cast<std::uint32_t>(value);
        summary_.largest = std::max(summary_.largest, static_cast<std::uint32_t>(value));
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
};

bool decodeCsv(std::string_view text, std::size_t expected, std::vector<std::uint32_t>& gids,
               TmxLayerSummary& summary, std::string& fault) {
    gids.resize(expected);
    return CsvLayerReader(text, gids).read(summary, fault);
}

// One zlib decompressor kept for every layer of every map: setting one up costs more than
// inflating a layer (it allocates its 32 KiB window), and maps hold several layers.
class Inflater {
public:
    Inflater() { ready_ = inflateInit2(&stream_, MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (ready_) {
            inflateEnd(&stream_);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // The stream, reset for a zlib or a gzip wrapper; null when zlib could not start.
    z_stream* start(bool gzip) {
        if (!ready_ || inflateReset2(&stream_, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
            return nullptr;
        }
        return &stream_;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

// Inflates a zlib or gzip stream into exactly the bytes of `out`. The output never grows past
// them, so a hostile stream cannot make it write more than the layer holds.
bool inflateExactly(const Bytes& compressed, bool gzip, std::span<std::uint8_t> out, std::string& fault) {
    const std::size_t size = out.size();
    thread_local Inflater inflater;
    z_stream* started = inflater.start(gzip);
    if (started == nullptr) {
        fault = "zlib cannot start";
        return false;
    }
    z_stream& stream = *started;
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(size);
    int rc = inflate(&stream, Z_FINISH);
    std::uint8_t extra = 0;
    if (rc != Z_STREAM_END && rc != Z_DATA_ERROR && stream.avail_out == 0) {
        // The layer is full; one more byte means the stream holds more tiles than the layer.
        stream.next_out = &extra;
        stream.avail_out = 1;
        rc = inflate(&stream, Z_FINISH);
        if (stream.avail_out == 0) {
            fault = countFault(size / 4, size / 4, true);
            return false;
        }
    }
    const std::size_t produced = stream.total_out;
    const char* message = stream.msg;
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_MEM_ERROR) {
        fault = std::string("the ") + (gzip ? "gzip" : "zlib") + " layer data is corrupt" +
                (message != nullptr ? std::string(" (") + message + ")" : std::string());
        return false;
    }
    if (rc != Z_STREAM_END) {
        fault = std::string("the ") + (gzip ? "gzip" : "zlib") + " layer data is truncated";
        return false;
    }
    if (produced != size) {
        fault = produced % 4 != 0 ? "the layer data is not a whole number of 4-byte tiles"
                                  : countFault(produced / 4, size / 4);
        return false;
    }
    return true;
}

// The layer's GIDs as the bytes they are stored in, so base64 and zlib output lands in the layer
// itself instead of in a buffer copied over afterwards.
std::span<std::uint8_t> bytesOf(std::vector<std::uint32_t>& gids) {
    return {reinterpret_cast<std::uint8_t*>(gids.data()), gids.size() * sizeof(std::uint32_t)};
}

// The file stores each GID as four little-endian bytes, which is already how a little-endian
// machine (every one the game ships on) holds them; only a big-endian one has to turn them round.
void gidsFromLittleEndian(std::vector<std::uint32_t>& gids) {
    if constexpr (std::endian::native == std::endian::big) {
        for (std::uint32_t& gid : gids) {
            gid = (gid >> 24) | ((gid >> 8) & 0xFF00u) | ((gid << 8) & 0xFF0000u) | (gid << 24);
        }
    }
}

bool copyUncompressed(const Bytes& decoded, std::vector<std::uint32_t>& gids, std::string& fault) {
    if (decoded.size() % 4 != 0) {
        fault = "the layer data is not a whole number of 4-byte tiles";
        return false;
    }
    if (decoded.size() != gids.size() * 4) {
        fault = countFault(decoded.size() / 4, gids.size());
        return false;
    }
    std::memcpy(gids.data(), decoded.data(), decoded.size());
    return true;
}

bool decodeBase64Data(const pugi::xml_node& data, std::size_t expected, std::vector<std::uint32_t>& gids,
                      std::string& fault) {
    const std::string_view compression = data.attribute("compression").value();
    if (compression != "" && compression != "zlib" && compression != "gzip") {
        fault = "layer compression \"" + std::string(compression) +
                "\" is not supported (use none, zlib or gzip)";
        return false;
    }
    std::string storage;
    const auto decoded = decodeBase64(dataText(data, storage));
    if (!decoded) {
        fault = "the base64 layer data is corrupt";
        return false;
    }
    gids.resize(expected);
    const bool ok = compression.empty()
                        ? copyUncompressed(*decoded, gids, fault)
                        : inflateExactly(*decoded, compression == "gzip", bytesOf(gids), fault);
    gidsFromLittleEndian(gids);
    return ok;
}

// Every bit set in any GID and the largest GID, for the decoders that do not note them as they go.
TmxLayerSummary summarize(const std::vector<std::uint32_t>& gids) {
    TmxLayerSummary summary;
    for (const std::uint32_t gid : gids) {
        summary.allBits |= gid;
        summary.largest = std::max(summary.largest, gid);
    }
    return summary;
}

} // namespace

bool decodeTmxLayerData(const pugi::xml_node& data, std::size_t expected, std::vector<std::uint32_t>& gids,
                        TmxLayerSummary& summary, std::string& fault) {
    gids.clear();
    const std::string_view encoding = data.attribute("encoding").value();
    if (encoding == "csv") {
        // The CSV reader notes the summary itself, in the loop it already runs over every cell.
        std::string storage;
        return decodeCsv(dataText(data, storage), expected, gids, summary, fault);
    }
    bool ok = false;
    if (encoding.empty()) {
        ok = decodeTiles(data, expected, gids, fault);
    } else if (encoding == "base64") {
        ok = decodeBase64Data(data, expected, gids, fault);
    } else {
        fault = "layer encoding \"" + std::string(encoding) + "\" is not supported (use csv or base64)";
    }
    if (ok) {
        summary = summarize(gids);
    }
    return ok;
}

} // namespace engine
