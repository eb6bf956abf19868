// A map has a budget over all its layers and tilesets: past it the map is refused with one line that
// names the file and the budget, before the layers' cells are allocated.

#include "engine/base/log.h"
#include "engine/tilemap/tmx_budget.h"
#include "engine/tilemap/tmx_template.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Encodes three bytes at a time as four characters of six bits each. A short last group is filled
// with zero bits and marked with '=': the single byte 0x4D becomes 0x4D0000, whose first two
// sextets are 19 and 16, giving "TQ==".
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Reads zero past the end, so the last group needs no branch of its own when the chunk is
        // put together.
        const auto byteAt = [&](std::size_t at) -> std::uint32_t {
            return at < bytes.size() ? bytes[at] : 0u;
        };
        const std::uint32_t chunk = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
        text += kAlphabet[(chunk >> 18) & 63];
        text += kAlphabet[(chunk >> 12) & 63];
        text += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return text;
}

// Zero-filled layer data, compressed as Tiled writes it: a few hundred bytes for a million cells.
std::string zeroLayerData(long long cells) {
    // A cell is a 32-bit GID, four bytes, so 1024 × 1024 cells make 4,194,304 bytes before
    // compression.
    const std::vector<std::uint8_t> raw(static_cast<std::size_t>(cells) * 4, 0);
    uLongf size = compressBound(raw.size());
    std::vector<std::uint8_t> packed(size);
    // size goes in as the capacity of packed and comes out as the length written; the resize below
    // then cuts off the unused tail, which must not reach the base64 text.
    compress2(packed.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION);
    packed.resize(size);
    return base64(packed);
}

std::string mapOf(int width, int height, int layers, int tilesets) {
    std::string map = "<map orientation=\"orthogonal\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) + "\" tilewidth=\"8\" tileheight=\"8\">";
    for (int i = 0; i < tilesets; ++i) {
        // Each tileset has four tiles, so the first GIDs run 1, 5, 9 and the ranges never overlap.
        map += "<tileset firstgid=\"" + std::to_string(1 + i * 4) +
               "\" name=\"t\" tilewidth=\"8\" tileheight=\"8\" tilecount=\"4\" columns=\"2\"/>";
    }
    // Compressed once and repeated in every layer, which keeps a map of fifty large layers cheap
    // to build. The cast comes before the multiplication so that the product is computed in long
    // long.
    const std::string data = zeroLayerData(static_cast<long long>(width) * height);
    for (int i = 0; i < layers; ++i) {
        map += "<layer name=\"l" + std::to_string(i) + "\"><data encoding=\"base64\" compression=\"zlib\">" +
               data + "</data></layer>";
    }
    return map + "</map>";
}

struct BudgetCase {
    const char* name;
    int width, height, layers, tilesets;
    // Empty when the map is within its budget.
    std::string refusal;
};

class MapBudget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(MapBudget, RefusesAMapPastItWithOneLineNamingFileAndBudget) {
    const BudgetCase& c = GetParam();
    const std::string map = mapOf(c.width, c.height, c.layers, c.tilesets);
    // Must exist before the parse, since the refusal is read from the lines it captures.
    LogCapture log;
    const auto parsed = TmxTemplate::parse({reinterpret_cast<const std::uint8_t*>(map.data()), map.size()},
                                           "big.tmx", "/maps/big.tmx");
    if (c.refusal.empty()) {
        ASSERT_NE(parsed, nullptr) << (log.lines().empty() ? "" : log.lines()[0]);
        EXPECT_EQ(parsed->layers().size(), static_cast<std::size_t>(c.layers));
        return;
    }
    EXPECT_EQ(parsed, nullptr);
    // An ASSERT, because the checks below index the first line and there may be none.
    ASSERT_EQ(log.lines().size(), 1u);
    // Looks for the full path given as the last argument; the short name alone would not match.
    EXPECT_NE(log.lines()[0].find("/maps/big.tmx"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.refusal), std::string::npos) << log.lines()[0];
}

const std::string kCells = std::to_string(kTmxMaxMapCells);

// The layer and tileset cases come in pairs, at the limit and one past it, so a limit moved by one
// fails a case. Their 4 × 4 maps have 16 cells a layer, which keeps the cell total out of the way.
// Three layers of 1024 × 512 are 524,288 cells each but 1,572,864 together, so they fail on the
// sum, while 2048 × 2048 is refused for the map's own size with a different message.
INSTANTIATE_TEST_SUITE_P(
    Table, MapBudget,
    ::testing::Values(
        BudgetCase{"OneLayerAtTheCellBudget", 1024, 1024, 1, 1, ""},
        BudgetCase{"LayersOverTheCellBudgetInAll", 1024, 512, 3, 1, "budget of " + kCells + " tiles in all"},
        BudgetCase{"FiftyWideLayers", 1024, 1024, 50, 1, "budget of " + kCells + " tiles in all"},
        BudgetCase{"AMapWiderThanTheBudget", 2048, 2048, 1, 1, "larger than the budget of " + kCells},
        BudgetCase{"LayersAtTheirBudget", 4, 4, kTmxMaxLayers, 1, ""},
        BudgetCase{"OneLayerTooMany", 4, 4, kTmxMaxLayers + 1, 1,
                   "more layers than the budget of " + std::to_string(kTmxMaxLayers)},
        BudgetCase{"TilesetsAtTheirBudget", 4, 4, 1, kTmxMaxTilesets, ""},
        BudgetCase{"OneTilesetTooMany", 4, 4, 1, kTmxMaxTilesets + 1,
                   "more tilesets than the budget of " + std::to_string(kTmxMaxTilesets)}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace engine
