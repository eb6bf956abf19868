#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/texture2d.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

// A full-screen picture whose alpha runs from clear at the left edge to opaque at the right, red on
// the left half and blue on the right, like the hurt overlay's fade from its clear middle.
RefPtr<Texture2D> gradientPicture() {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            std::uint32_t alpha = static_cast<std::uint32_t>(x * 255 / (surface->w - 1));
            std::uint32_t rgb = x < 400 ? 0xff2000u : 0x2000ffu;
            row[x] = (alpha << 24) | rgb;
        }
    }
    RefPtr<Texture2D> texture(Texture2D::createWithSurface(surface, "gradient"));
    SDL_FreeSurface(surface);
    return texture;
}

struct Frame {
    Renderer renderer;
    RefPtr<Node> root;

    explicit Frame(Texture2D* picture) : root(Node::create()) {
        EXPECT_TRUE(renderer.createSoftwareTarget(800, 480));
        LayerColor* background = LayerColor::create(0, 160, 0, 255);
        background->setContentSize(Size(800, 480));
        root->addChild(background, -1);
        Sprite* overlay = Sprite::createWithTexture(picture);
        overlay->setAnchorPoint(Vec2(0, 0));
        root->addChild(overlay, 1, 7);
    }
    void draw(std::uint8_t opacity) {
        root->getChildByTag(7)->setOpacity(opacity);
        renderer.beginFrame(Size(800, 480), FitPolicy::ExactFit);
        renderer.drawTree(root.get());
        renderer.endFrame();
    }
    std::uint32_t pixel(int x, int y) const {
        SDL_Surface* surface = renderer.softwareSurface();
        auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffffu;
    }
};

int channelDifference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    }
    return most;
}

// A large picture at part opacity draws from a copy with the opacity multiplied in; the picture on
// screen must be the one the modulated blend gives, at every opacity it fades through.
// Every test hands back what it made to the pool, which is drained at its end.
class RenderFadedCopyTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::drain(); }
};

TEST_F(RenderFadedCopyTest, AFadedCopyLooksLikeTheModulatedBlend) {
    RefPtr<Texture2D> picture = gradientPicture();
    Frame withCopies(picture.get());
    Frame modulated(picture.get());
    modulated.renderer.setFadedCopiesEnabled(false);
    for (int opacity : {1, 10, 77, 128, 200, 254, 255}) {
        SCOPED_TRACE(opacity);
        withCopies.draw(static_cast<std::uint8_t>(opacity));
        modulated.draw(static_cast<std::uint8_t>(opacity));
        EXPECT_EQ(withCopies.renderer.fadedCopiesKept(), 1u);
        int worst = 0;
        for (int x = 0; x < 800; x += 7) {
            worst = std::max(worst, channelDifference(withCopies.pixel(x, 240), modulated.pixel(x, 240)));
        }
        // The two blends round differently by at most a step or two of 255.
        EXPECT_LE(worst, 2);
    }
    EXPECT_EQ(modulated.renderer.fadedCopiesKept(), 0u);
}

TEST_F(RenderFadedCopyTest, ACopyIsFreedOnceThePictureStopsFading) {
    RefPtr<Texture2D> picture = gradientPicture();
    Frame frame(picture.get());
    frame.draw(100);
    EXPECT_EQ(frame.renderer.fadedCopiesKept(), 1u);
    for (int i = 0; i <= FadedCopies::kIdleFramesBeforeRelease; ++i) {
        frame.draw(255);
    }
    EXPECT_EQ(frame.renderer.fadedCopiesKept(), 0u);
    // Fading again makes a new copy at the new opacity.
    frame.draw(50);
    EXPECT_EQ(frame.renderer.fadedCopiesKept(), 1u);
}

} // namespace
} // namespace engine
