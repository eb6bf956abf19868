// Pictures past the budget are refused from the size their header declares, before decoding.

#include "engine/base/log.h"
#include "engine/sprite/image_budget.h"
#include "engine/sprite/texture2d.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

class ImageBudgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "jade-image-XXXXXX").string();
        // mkdtemp fills in the X's in place, so it needs a writable buffer, and it returns a
        // pointer into that buffer. The path is copied into folder_ before `pattern` goes out of
        // scope.
        folder_ = ::mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A real picture of the given size and kind, written by SDL_image.
    std::string save(int width, int height, bool jpeg) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
        // The name comes from size and kind, so saving the same combination again overwrites the
        // earlier file. The two 8 × 8 JPEG cases below rely on this: the second starts from a
        // fresh picture, not from one with a changed header.
        const fs::path path =
            folder_ / (std::to_string(width) + "x" + std::to_string(height) + (jpeg ? ".jpg" : ".png"));
        // Both writers return 0 on success.
        EXPECT_EQ(jpeg ? IMG_SaveJPG(surface, path.c_str(), 90) : IMG_SavePNG(surface, path.c_str()), 0);
        SDL_FreeSurface(surface);
        return path.string();
    }

    // The same file with the size its header declares changed, as a hostile file would have it.
    static void declareSize(const std::string& path, int width, int height) {
        // Opened for reading and writing without truncation, as the old bytes are needed first.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), {});
        // Writes a number as two bytes, high byte first: 20000 is 0x4E20 and becomes 4E 20.
        const auto put16 = [&](std::size_t at, int value) {
            bytes[at] = static_cast<char>(value >> 8);
            bytes[at + 1] = static_cast<char>(value & 0xFF);
        };
        if (bytes.rfind("\x89PNG", 0) == 0) {
            // PNG keeps width and height in four bytes each, width first; the upper two are zeroed
            // and the lower two set. The chunk's checksum is left as it was, so the refusal has to
            // come from reading the header, before a decoder looks at the file.
            put16(16, 0), put16(18, width), put16(20, 0), put16(22, height);
        } else {
            const std::size_t frame = bytes.find("\xFF\xC0");
            ASSERT_NE(frame, std::string::npos);
            // A JPEG frame header has the height before the width, the reverse of PNG, and two
            // bytes for each.
            put16(frame + 5, height), put16(frame + 7, width);
        }
        // The length has not changed, so writing from the start replaces the old content exactly.
        file.seekp(0);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path folder_;
};

TEST_F(ImageBudgetTest, APicturePastTheBudgetIsRefusedWithOneLine) {
    struct Case {
        const char* name;
        int width, height;
        bool jpeg;
        // The size the header is made to declare; 0 keeps the real one.
        int declaredWidth, declaredHeight;
    };
    // Only the first picture really is too large; the others are 8 × 8 on disk and large by
    // declaration alone. The last declares 8000 × 8000 = 64,000,000 pixels, to meet the limit on
    // the total and not the one on a side.
    const Case cases[] = {
        {"a PNG one pixel wider than a texture", kMaxTextureSide + 1, 1, false, 0, 0},
        {"a PNG that declares 20000 × 20000", 8, 8, false, 20000, 20000},
        {"a small JPEG that declares 16000 × 16000", 8, 8, true, 16000, 16000},
        {"a JPEG within each side but past the pixels in all", 8, 8, true, 8000, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = save(c.width, c.height, c.jpeg);
        if (c.declaredWidth != 0) {
            declareSize(path, c.declaredWidth, c.declaredHeight);
        }
        // Begun after the file is written, so the single line expected below can only come from
        // the load.
        LogCapture log;
        EXPECT_EQ(Texture2D::createWithFile(path), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("past the budget"), std::string::npos) << log.lines()[0];
    }
}

TEST_F(ImageBudgetTest, APictureWithinTheBudgetLoadsWithItsPixels) {
    for (bool jpeg : {false, true}) {
        SCOPED_TRACE(jpeg ? "jpeg" : "png");
        LogCapture log;
        // The longest side allowed, so this also checks that the limit itself is still accepted.
        Texture2D* texture = Texture2D::createWithFile(save(kMaxTextureSide, 2, jpeg));
        ASSERT_NE(texture, nullptr);
        EXPECT_TRUE(log.lines().empty());
        // Whatever the kind of file, the surface ends up in this 32-bit format; reading the first
        // pixel as one uint32_t below depends on it.
        EXPECT_EQ(texture->surface()->format->format, SDL_PIXELFORMAT_ARGB8888);
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(static_cast<const std::uint32_t*>(texture->surface()->pixels)[0],
                    texture->surface()->format, &r, &g, &b, &a);
        // JPEG is lossy, so the colours may be off by a few steps. Alpha must be exact, as neither
        // picture has any transparency.
        EXPECT_NEAR(r, 10, 4);
        EXPECT_NEAR(g, 200, 4);
        EXPECT_NEAR(b, 30, 4);
        EXPECT_EQ(a, 255);
    }
}

// Pictures each within their own budget may still add up past what the game can hold (a modder's
// pack with every shipped name a 4096 × 4096 picture): the picture that would cross the budget of
// all pictures together is refused with one line naming it, and one freed makes room again.
TEST_F(ImageBudgetTest, PicturesTogetherStayWithinTheBudgetOfAllPictures) {
    AutoreleasePool::drain(); // pictures other tests left
    const std::string big = save(4096, 4096, false);
    // How many whole 4096 × 4096 pictures, 16,777,216 pixels each, go into the shared budget,
    // rounded down.
    const int fitting = static_cast<int>(kMaxAllTexturesPixels / (4096LL * 4096));
    std::vector<Texture2D*> loaded;
    LogCapture log;
    for (int i = 0; i < fitting; ++i) {
        // The same file each time, yet every call makes a texture that counts separately against
        // the budget.
        Texture2D* texture = Texture2D::createWithFile(big);
        ASSERT_NE(texture, nullptr) << "picture " << i << " is within the budget";
        // Held beyond the autorelease pool, so that the drain further down does not free it.
        texture->retain();
        loaded.push_back(texture);
    }
    EXPECT_TRUE(log.lines().empty());
    // One row shorter than the others, which gives the file a name of its own for the log check.
    // It would fit the budget alone, so the line has to speak of all pictures.
    const std::string crossing = save(4096, 4095, false);
    EXPECT_EQ(Texture2D::createWithFile(crossing), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(crossing), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("all pictures"), std::string::npos) << log.lines()[0];

    // The pool must let go first: while it still held a reference, the release below would not
    // free the texture.
    AutoreleasePool::drain();
    loaded.back()->release();
    loaded.pop_back();
    // The freed picture gave back 16,777,216 pixels and this one needs 16,773,120.
    Texture2D* again = Texture2D::createWithFile(crossing);
    EXPECT_NE(again, nullptr) << "a freed picture makes room";
    for (Texture2D* texture : loaded) {
        texture->release();
    }
    // Frees `again`, which only the pool holds, so later tests find the whole budget.
    AutoreleasePool::drain();
}

TEST(ImageHeader, ReadsTheDeclaredSizeOfEachKindAndNothingOfOthers) {
    const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,    13,
                                'I',  'H', 'D', 'R', 0,    0,    0x03, 0x20, 0, 0, 0x01, 0xE0};
    const std::uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a', 0x20, 0x03, 0xE0, 0x01};
    const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0,    4,    0,    0,   0xFF,
                                 0xC2, 0,    11,   8,    0x01, 0xE0, 0x03, 0x20};
    const std::uint8_t cut[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 200};
    const std::uint8_t other[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
    // All three headers must read as 800 × 480, whatever order and width of bytes their kind uses.
    for (std::span<const std::uint8_t> file :
         {std::span<const std::uint8_t>(png), std::span<const std::uint8_t>(gif),
          std::span<const std::uint8_t>(jpeg)}) {
        const auto size = declaredImageSize(file);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 800);
        EXPECT_EQ(size->height, 480);
    }
    // `cut` begins like the JPEG above but ends before any size is reached, so the reader must
    // stop at the end of the data and report none.
    EXPECT_FALSE(declaredImageSize(cut));
    EXPECT_FALSE(declaredImageSize(other));
    // The division gives the tallest picture allowed at full width. One more row, in the check
    // after this, keeps both sides legal or not by itself but always takes the total past
    // kMaxTexturePixels.
    EXPECT_EQ(imageBudgetProblem({kMaxTextureSide, static_cast<int>(kMaxTexturePixels / kMaxTextureSide)}),
              "");
    EXPECT_NE(
        imageBudgetProblem({kMaxTextureSide, static_cast<int>(kMaxTexturePixels / kMaxTextureSide) + 1}), "");
}

} // namespace
} // namespace engine
