#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/sprite/picture_preloader.h"
#include "engine/sprite/texture2d.h"
#include "sprite_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

// Pictures decoded on worker threads must make textures indistinguishable from those that decode
// their own file: the same size, the same pixels, the same failures.
class PicturePreloaderTest : public SpriteFixture {
protected:
    void TearDown() override {
        PicturePreloader::shared().finish();
        SpriteFixture::TearDown();
    }

    static std::string fixture(const char* name) { return fixtures() + "/" + name; }

    static bool samePixels(const Texture2D& a, const Texture2D& b) {
        const SDL_Surface* x = a.surface();
        const SDL_Surface* y = b.surface();
        if (x == nullptr || y == nullptr || x->w != y->w || x->h != y->h) {
            return false;
        }
        for (int row = 0; row < x->h; ++row) {
            if (std::memcmp(static_cast<const char*>(x->pixels) + row * x->pitch,
                            static_cast<const char*>(y->pixels) + row * y->pitch,
                            static_cast<std::size_t>(x->w) * 4) != 0) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(PicturePreloaderTest, APreloadedPictureIsTheSameTextureAsOneDecodedHere) {
    const std::vector<std::string> files = {fixture("sheet.png"), fixture("solid_a.png"), fixture("box.png")};
    std::vector<RefPtr<Texture2D>> own;
    for (const std::string& file : files) {
        own.emplace_back(Texture2D::createWithFile(file));
        ASSERT_NE(own.back().get(), nullptr) << file;
    }
    PicturePreloader::shared().start(files);
    EXPECT_EQ(PicturePreloader::shared().pending(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        RefPtr<Texture2D> preloaded(Texture2D::createWithFile(files[i]));
        ASSERT_NE(preloaded.get(), nullptr);
        // The size is known at once, from the file's header.
        EXPECT_EQ(preloaded->getPixelsWide(), own[i]->getPixelsWide());
        EXPECT_EQ(preloaded->getPixelsHigh(), own[i]->getPixelsHigh());
        EXPECT_EQ(preloaded->isOpaque(), own[i]->isOpaque());
        EXPECT_TRUE(samePixels(*preloaded, *own[i]));
    }
    EXPECT_EQ(PicturePreloader::shared().pending(), 0u);
}

TEST_F(PicturePreloaderTest, FilesThatCannotBeDecodedFailAsTheyWouldHere) {
    const std::vector<std::string> files = {fixture("not_png.png"), fixture("no_such_picture.png")};
    std::vector<std::string> ownLines;
    {
        LogCapture log;
        for (const std::string& file : files) {
            EXPECT_EQ(Texture2D::createWithFile(file), nullptr) << file;
        }
        ownLines = log.lines();
    }
    PicturePreloader::shared().start(files);
    LogCapture log;
    for (const std::string& file : files) {
        EXPECT_EQ(Texture2D::createWithFile(file), nullptr) << file;
    }
    EXPECT_EQ(log.lines(), ownLines);
}

// A texture that goes before its pixels were asked for takes them along; nothing is left behind.
TEST_F(PicturePreloaderTest, ATextureFreedBeforeItsPixelsArriveTakesThemAlong) {
    PicturePreloader::shared().start({fixture("sheet.png")});
    Texture2D::createWithFile(fixture("sheet.png"));
    AutoreleasePool::drain();
    EXPECT_EQ(PicturePreloader::shared().pending(), 0u);
}

// Pixels a texture still waits for when the preloader lets go of its pictures are decoded by the
// texture itself.
TEST_F(PicturePreloaderTest, ATextureStillWaitingWhenThePreloaderFinishesDecodesItself) {
    RefPtr<Texture2D> own(Texture2D::createWithFile(fixture("box.png")));
    PicturePreloader::shared().start({fixture("box.png")});
    RefPtr<Texture2D> waiting(Texture2D::createWithFile(fixture("box.png")));
    PicturePreloader::shared().finish();
    EXPECT_TRUE(samePixels(*waiting, *own));
}

} // namespace
} // namespace engine::testing
