#include "engine/tilemap/tmx_layer_data.h"

#include "engine/io/base64.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// Notes one decoded GID in the layer's summary.
inline void note(TmxLayerSummary& summary, std::uint32_t gid) {
    summary.allBits |= gid;
    summary.largest = std::max(summary.largest, gid);
}

std::string countFault(std::size_t got, std::size_t expected, bool atLeast = false) {
    return std::string("the layer data holds ") + (atLeast ? "more than " : "") + std::to_string(got) +
           " tiles, width × height is " + std::to_string(expected);
}

// The text of <data>, NUL-terminated: its one text node when it has one (the usual case, no copy),
// else all its text nodes joined in `storage`.
const char* dataText(const pugi::xml_node& data, std::string& storage) {
    const pugi::xml_node first = data.first_child();
    if (first && !first.next_sibling() &&
        (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
        return first.value();
    }
    for (const pugi::xml_node& child : data.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            storage += child.value();
        }
    }
    return storage.c_str();
}

bool parseGid(std::string_view text, std::uint32_t& gid) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), gid);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool decodeTiles(const pugi::xml_node& data, std::size_t expected, std::vector<std::uint32_t>& gids,
                 TmxLayerSummary& summary, std::string& fault) {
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
        note(summary, gid);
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

// Reads "1,0,2,\n3,…" in one pass, since maps are loaded mid-run and this is the bulk of a map's
// text. The text is NUL-terminated (pugixml's and std::string's both are), so the NUL stops every
// loop without a bounds check; digits accumulate straight into the layer, which is sized once.
bool decodeCsv(const char* text, std::size_t expected, std::vector<std::uint32_t>& gids,
               TmxLayerSummary& summary, std::string& fault) {
    gids.resize(expected);
    std::uint32_t* const out = gids.data();
    std::size_t count = 0;
    std::uint32_t allBits = 0;
    std::uint32_t largest = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (isCsvSpace(*p)) {
        ++p;
    }
    while (*p != 0) {
        const unsigned char* const start = p;
        std::uint64_t value = 0;
        for (unsigned digit = digitOf(*p); digit < 10; digit = digitOf(*++p)) {
            value = value * 10 + digit;
        }
        // An uint32 has at most 10 digits; counting them means a long number cannot wrap first.
        const std::size_t digits = static_cast<std::size_t>(p - start);
        // One test for the usual 1 to 9 digits; the rare rest is sorted out inside.
        if (digits - 1 >= 9 && (digits == 0 || digits > 10 || value > UINT32_MAX)) {
            fault = digits != 0 ? csvFault("a number too large for a GID", count)
                    : *p == ','
                        ? csvFault("an empty value where an unsigned 32-bit number was expected", count)
                        : csvFault(std::string("'") + static_cast<char>(*p) +
                                       "' where an unsigned 32-bit number was expected",
                                   count);
            return false;
        }
        if (count == expected) {
            fault = countFault(expected, expected, true);
            return false;
        }
        const auto gid = static_cast<std::uint32_t>(value);
        out[count++] = gid;
        allBits |= gid;
        largest = std::max(largest, gid);
        while (isCsvSpace(*p)) {
            ++p;
        }
        if (*p == ',') {
            ++p;
            while (isCsvSpace(*p)) {
                ++p;
            }
        } else if (*p != 0) {
            fault = csvFault(digitOf(*p) < 10
                                 ? std::string("two numbers without a comma between them")
                                 : std::string("'") + static_cast<char>(*p) + "' where a comma was expected",
                             count);
            return false;
        }
    }
    if (count != expected) {
        fault = countFault(count, expected);
        return false;
    }
    summary.allBits |= allBits;
    summary.largest = std::max(summary.largest, largest);
    return true;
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

// Inflates a zlib or gzip stream into exactly `size` bytes. The output never grows past `size`,
// so a hostile stream cannot make it allocate more than the layer needs.
bool inflateExactly(const Bytes& compressed, bool gzip, std::size_t size, Bytes& out, std::string& fault) {
    out.assign(size, 0);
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

bool decodeBase64Data(const pugi::xml_node& data, std::size_t expected, std::vector<std::uint32_t>& gids,
                      TmxLayerSummary& summary, std::string& fault) {
    const std::string_view compression = data.attribute("compression").value();
    if (compression != "" && compression != "zlib" && compression != "gzip") {
        fault = "layer compression \"" + std::string(compression) +
                "\" is not supported (use none, zlib or gzip)";
        return false;
    }
    std::string storage;
    auto decoded = decodeBase64(dataText(data, storage));
    if (!decoded) {
        fault = "the base64 layer data is corrupt";
        return false;
    }
    Bytes raw;
    if (compression.empty()) {
        raw = std::move(*decoded);
        if (raw.size() % 4 != 0) {
            fault = "the layer data is not a whole number of 4-byte tiles";
            return false;
        }
        if (raw.size() != expected * 4) {
            fault = countFault(raw.size() / 4, expected);
            return false;
        }
    } else if (!inflateExactly(*decoded, compression == "gzip", expected * 4, raw, fault)) {
        return false;
    }
    gids.resize(expected);
    for (std::size_t i = 0; i < expected; ++i) {
        const std::uint8_t* b = raw.data() + i * 4;
        gids[i] = static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
                  static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
        note(summary, gids[i]);
    }
    return true;
}

} // namespace

bool decodeTmxLayerData(const pugi::xml_node& data, std::size_t expected, std::vector<std::uint32_t>& gids,
                        TmxLayerSummary& summary, std::string& fault) {
    gids.clear();
    summary = {};
    const std::string_view encoding = data.attribute("encoding").value();
    if (encoding.empty()) {
        gids.reserve(expected);
        return decodeTiles(data, expected, gids, summary, fault);
    }
    if (encoding == "csv") {
        std::string storage;
        return decodeCsv(dataText(data, storage), expected, gids, summary, fault);
    }
    if (encoding == "base64") {
        return decodeBase64Data(data, expected, gids, summary, fault);
    }
    fault = "layer encoding \"" + std::string(encoding) + "\" is not supported (use csv or base64)";
    return false;
}

} // namespace engine
