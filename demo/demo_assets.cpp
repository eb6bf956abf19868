/*
 * Paints the demo's pictures in memory out of plain rectangles and writes them as PNG files, with
 * a property list that cuts the runner's strip into frames. A painter asks for a transparent
 * surface, fills parts of it and hands it to save, which writes it and frees it. The folder is
 * made first, then the painters run in a chain that stops at the first failure, so files written
 * before it stay on disk.
 */
#include "demo_assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <fstream>
#include <string>

namespace demo {
namespace {

struct Colour {
    // Three values in braces give an opaque colour; only a translucent one needs the fourth.
    Uint8 r, g, b, a = 255;
};

// A blank (transparent) picture to draw into; freed by `save`.
SDL_Surface* blank(int width, int height) {
    // SDL zeroes the new pixels, and in a format with an alpha channel zero means fully
    // transparent. The result is null on failure, which callers must test before fill reads its
    // format.
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
}

void fill(SDL_Surface* surface, int x, int y, int w, int h, Colour c) {
    SDL_Rect rect{x, y, w, h};
    // SDL_FillRect overwrites pixels, alpha included, without blending, so later fills replace
    // earlier ones.
    SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
}

bool save(SDL_Surface* surface, const std::filesystem::path& path) {
    bool ok = surface != nullptr && IMG_SavePNG(surface, path.string().c_str()) == 0;
    // Freed whether or not the write worked, so the caller must not touch the surface again. A
    // null surface is harmless here and yields false.
    SDL_FreeSurface(surface);
    return ok;
}

// A framed button face of one colour.
bool writeButton(const std::filesystem::path& path, int w, int h, Colour face, Colour rim) {
    SDL_Surface* s = blank(w, h);
    if (s == nullptr) {
        return false;
    }
    fill(s, 0, 0, w, h, rim);
    // Drawn after the rim, leaving 4 pixels of it on each side: a 120 × 48 button gets a 112 × 40
    // face.
    fill(s, 4, 4, w - 8, h - 8, face);
    return save(s, path);
}

// The runner: a round-ish body with legs that swing through four frames, so the animation shows.
bool writeRunnerSheet(const std::filesystem::path& folder) {
    SDL_Surface* s = blank(256, 64);
    if (s == nullptr) {
        return false;
    }
    // The legs take the stride with opposite signs: in frame 1 the front leg moves from 24 to 34
    // and the back leg from 34 to 24, while in frame 3 they spread to 14 and 44. All stay inside
    // the 64-pixel cell, so no frame shows a neighbour's leg.
    const std::array<int, 4> stride{0, 10, 0, -10};
    const std::array<int, 4> bob{0, 3, 0, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        int x0 = static_cast<int>(i) * 64;
        fill(s, x0 + 18, 8 + bob[i], 28, 30, {40, 170, 90});   // body
        fill(s, x0 + 36, 14 + bob[i], 6, 6, {250, 250, 250});  // eye
        fill(s, x0 + 24 + stride[i], 40, 6, 20, {30, 90, 50}); // front leg
        fill(s, x0 + 34 - stride[i], 40, 6, 20, {30, 90, 50}); // back leg
    }
    if (!save(s, folder / "runner.png")) {
        return false;
    }
    std::ofstream plist(folder / "runner.plist");
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
    for (int i = 0; i < 4; ++i) {
        // Names count from 1 but cells from 0: i = 2 writes runner3.png at x = 128.
        plist << "<key>runner" << i + 1 << ".png</key>\n<dict>\n"
              << "<key>frame</key><string>{{" << i * 64 << ",0},{64,64}}</string>\n"
              << "<key>offset</key><string>{0,0}</string>\n"
              << "<key>rotated</key><false/>\n"
              << "<key>sourceColorRect</key><string>{{0,0},{64,64}}</string>\n"
              << "<key>sourceSize</key><string>{64,64}</string>\n</dict>\n";
    }
    plist << "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
             "<key>textureFileName</key><string>runner.png</string>\n"
             "<key>size</key><string>{256,64}</string>\n</dict>\n</dict>\n</plist>\n";
    // A stream that failed to open stays failed, so one test at the end catches it.
    return static_cast<bool>(plist);
}

// Seven-segment digits: which of the segments a b c d e f g each digit lights.
bool writeDigits(const std::filesystem::path& path) {
    constexpr int kCellW = 16, kCellH = 24;
    const std::array<const char*, 10> lit{"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                          "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
    SDL_Surface* s = blank(kCellW * 10, kCellH);
    if (s == nullptr) {
        return false;
    }
    Colour on{255, 230, 90};
    for (std::size_t d = 0; d < lit.size(); ++d) {
        // Strokes span columns 1 to 14 of the 16-pixel cell, so neighbouring digits never touch.
        int x = static_cast<int>(d) * kCellW;
        for (const char* seg = lit[d]; *seg != '\0'; ++seg) {
            switch (*seg) {
            case 'a':
                fill(s, x + 3, 1, 10, 3, on);
                break;
            case 'b':
                fill(s, x + 12, 2, 3, 10, on);
                break;
            case 'c':
                fill(s, x + 12, 12, 3, 10, on);
                break;
            case 'd':
                fill(s, x + 3, 20, 10, 3, on);
                break;
            case 'e':
                fill(s, x + 1, 12, 3, 10, on);
                break;
            case 'f':
                fill(s, x + 1, 2, 3, 10, on);
                break;
            case 'g':
                fill(s, x + 3, 10, 10, 3, on);
                break;
            default:
                break;
            }
        }
    }
    return save(s, path);
}

bool writeBar(const std::filesystem::path& path) {
    SDL_Surface* s = blank(300, 20);
    if (s == nullptr) {
        return false;
    }
    // Darker on the left, brighter on the right, so the filled share reads at a glance.
    for (int x = 0; x < 300; ++x) {
        // Multiplying before dividing keeps the integer ramp smooth: red runs from 60 at x = 0
        // through 155 at x = 150 to 249 at x = 299, within a byte.
        fill(s, x, 0, 1, 20, {static_cast<Uint8>(60 + x * 190 / 300), 200, 255});
    }
    return save(s, path);
}

} // namespace

bool writeDemoAssets(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return false;
    }
    SDL_Surface* sweep = blank(64, 64);
    // A null surface skips the fill and makes the final save report failure.
    if (sweep != nullptr) {
        fill(sweep, 0, 0, 64, 64, {255, 255, 255, 120});
    }
    return writeRunnerSheet(folder) &&
           writeButton(folder / "button.png", 120, 48, {240, 140, 40}, {120, 60, 10}) &&
           writeButton(folder / "buttonLock.png", 120, 48, {170, 90, 20}, {90, 40, 5}) &&
           writeButton(folder / "buttonDisable.png", 120, 48, {130, 130, 130}, {80, 80, 80}) &&
           writeButton(folder / "pause.png", 48, 48, {70, 120, 220}, {20, 40, 110}) &&
           writeButton(folder / "pauseLock.png", 48, 48, {40, 80, 160}, {10, 20, 80}) &&
           writeDigits(folder / "digits.png") && writeBar(folder / "bar.png") &&
           save(sweep, folder / "sweep.png");
}

} // namespace demo
