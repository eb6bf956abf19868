#include "engine/tilemap/tmx_layer_data.h"

#include "engine/io/base64.h"
#include "engine/tilemap/tmx_csv.h"
#include "engine/tilemap/tmx_xml.h"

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

bool isText(const pugi::xml_node& node) {
    const pugi::xml_node_type type = node.type();
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

// The text of <data>, NUL-terminated: its one text node when it has one (the usual case, no copy),
// else all its text nodes joined in `storage`. With `unescape`, character references in its text
// (not in its CDATA) are replaced, always into `storage`.
std::string_view dataText(const pugi::xml_node& data, std::string& storage, bool unescape = false) {
    const pugi::xml_node first = data.first_child();
    if (!unescape && !tmxIsNull(first) && tmxIsNull(first.next_sibling()) && isText(first)) {
        return first.value();
    }
    for (const pugi::xml_node child : tmxEachChild(data)) {
        if (child.type() == pugi::node_pcdata && unescape) {
            storage += tmxUnescaped(child.value());
        } else if (isText(child)) {
            storage += child.value();
        }
    }
    return storage;
}

// Whether the text of <data> holds a character reference, which the parse left as it is.
bool hasReference(const pugi::xml_node& data) {
    for (const pugi::xml_node child : tmxEachChild(data)) {
        if (child.type() == pugi::node_pcdata && *tmxFindReference(child.value()) != 0) {
            return true;
        }
    }
    return false;
}

// Decodes the text of <data> with `decodeText`; when that fails on text that holds character
// references, decodes it again with them replaced (see kTmxParseOptions), and that answer stands.
template <class Decode>
bool decodeDataText(const pugi::xml_node& data, std::string& fault, Decode&& decodeText) {
    std::string storage;
    if (decodeText(dataText(data, storage))) {
        return true;
    }
    if (!hasReference(data)) {
        return false;
    }
    fault.clear();
    std::string unescaped;
    return decodeText(dataText(data, unescaped, true));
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
        if (tmxNameIs(tile.name(), "chunk")) {
            fault = "chunked layer data belongs to infinite maps, which are not supported";
            return false;
        }
        if (!tmxNameIs(tile.name(), "tile")) {
            continue;
        }
        if (gids.size() == expected) {
            fault = tmxLayerCountFault(expected, expected, true);
            return false;
        }
        std::uint32_t gid = 0;
        const auto [value] = tmxAttributes<"gid">(tile);
        if (value != nullptr && !parseGid(value, gid) && !parseGid(tmxAttributeText(value), gid)) {
            fault = "tile gid \"" + tmxAttributeText(value) + "\" is not an unsigned 32-bit number";
            return false;
        }
        gids.push_back(gid);
    }
    if (gids.size() != expected) {
        fault = tmxLayerCountFault(gids.size(), expected);
        return false;
    }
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
            fault = tmxLayerCountFault(size / 4, size / 4, true);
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
                                  : tmxLayerCountFault(produced / 4, size / 4);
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
        fault = tmxLayerCountFault(decoded.size() / 4, gids.size());
        return false;
    }
    std::memcpy(gids.data(), decoded.data(), decoded.size());
    return true;
}

bool decodeBase64Data(const pugi::xml_node& data, std::string_view compression, std::size_t expected,
                      std::vector<std::uint32_t>& gids, std::string& fault) {
    if (compression != "" && compression != "zlib" && compression != "gzip") {
        fault = "layer compression \"" + std::string(compression) +
                "\" is not supported (use none, zlib or gzip)";
        return false;
    }
    gids.resize(expected);
    return decodeDataText(data, fault, [&](std::string_view text) {
        const auto decoded = decodeBase64(text);
        if (!decoded) {
            fault = "the base64 layer data is corrupt";
            return false;
        }
        const bool ok = compression.empty()
                            ? copyUncompressed(*decoded, gids, fault)
                            : inflateExactly(*decoded, compression == "gzip", bytesOf(gids), fault);
        gidsFromLittleEndian(gids);
        return ok;
    });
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

std::string tmxLayerCountFault(std::size_t got, std::size_t expected, bool atLeast) {
    return std::string("the layer data holds ") + (atLeast ? "more than " : "") + std::to_string(got) +
           " tiles, width × height is " + std::to_string(expected);
}

bool decodeTmxLayerData(const pugi::xml_node& data, std::size_t expected, std::vector<std::uint32_t>& gids,
                        TmxLayerSummary& summary, std::string& fault) {
    gids.clear();
    const auto [encodingValue, compressionValue] = tmxAttributes<"encoding", "compression">(data);
    std::string encodingText;
    const std::string_view encoding = tmxAttributeView(encodingValue, encodingText);
    if (encoding == "csv") {
        // The CSV reader notes the summary itself, in the loop it already runs over every cell.
        gids.resize(expected);
        return decodeDataText(
            data, fault, [&](std::string_view text) { return decodeTmxCsv(text, gids, summary, fault); });
    }
    bool ok = false;
    if (encoding.empty()) {
        ok = decodeTiles(data, expected, gids, fault);
    } else if (encoding == "base64") {
        std::string compression;
        ok = decodeBase64Data(data, tmxAttributeView(compressionValue, compression), expected, gids, fault);
    } else {
        fault = "layer encoding \"" + std::string(encoding) + "\" is not supported (use csv or base64)";
    }
    if (ok) {
        summary = summarize(gids);
    }
    return ok;
}

} // namespace engine
