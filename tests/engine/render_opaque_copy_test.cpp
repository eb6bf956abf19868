/*
 * Checks when a sprite's picture is drawn without blending, and that skipping the blend leaves the
 * frame looking the same. `stripes` makes two textures that differ in one pixel; `draw` renders
 * one of them over a green layer and returns the frame's pixels with the blend flag taken from the
 * recorded batches. The tests compare those results across opacities, rotations and tints.
 */
#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/texture2d.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace engine {
namespace {

// At most 64: `stripes` multiplies coordinates by 4, and 63 * 4 = 252 still fits a colour byte,
// while 64 * 4 = 256 would carry into the next channel.
constexpr int kSide = 64;

// Stripes of colour, every pixel opaque; `clearCorner` makes the top-left pixel fully clear.
RefPtr<Texture2D> stripes(bool clearCorner) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < kSide; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < kSide; ++x) {
            const auto ux = static_cast<std::uint32_t>(x);
            const auto uy = static_cast<std::uint32_t>(y);
            row[x] = 0xff000000u | ((ux * 4u) << 16) | ((uy * 4u) << 8) | ((x + y) % 3 == 0 ? 0xc0u : 0x20u);
        }
    }
    if (clearCorner) {
        // One pixel with zero alpha is enough to make `isOpaque` false for the whole texture.
        static_cast<std::uint32_t*>(surface->pixels)[0] = 0x00ffffffu;
    }
    RefPtr<Texture2D> texture(Texture2D::createWithSurface(surface, clearCorner ? "holed" : "opaque"));
    SDL_FreeSurface(surface);
    return texture;
}

struct Drawn {
    std::vector<std::uint32_t> pixels;
    // Whether the picture's run went to SDL blended.
    bool blended = true;
};

struct Look {
    std::uint8_t opacity;
    float rotation;
    Color3B tint;
};

Drawn draw(Texture2D* picture, const Look& look) {
    Renderer renderer;
    EXPECT_TRUE(renderer.createSoftwareTarget(200, 200));
    RefPtr<Node> root(Node::create());
    LayerColor* background = LayerColor::create(0, 160, 0, 255);
    background->setContentSize(Size(200, 200));
    root->addChild(background, -1);
    Sprite* sprite = Sprite::createWithTexture(picture);
    sprite->setPosition(100, 100);
    sprite->setOpacity(look.opacity);
    sprite->setRotation(look.rotation);
    sprite->setColor(look.tint);
    root->addChild(sprite);
    std::vector<RecordedBatch> batches;
    // Set before the frame begins, so that the frame's batches are recorded.
    renderer.setBatchRecorder(&batches);
    renderer.beginFrame(Size(200, 200), FitPolicy::ExactFit);
    renderer.drawTree(root.get());
    renderer.endFrame();
    Drawn drawn;
    // The background's batch is passed over. If no batch used the picture, `blended` would keep
    // its initial true.
    for (const RecordedBatch& batch : batches) {
        if (batch.texture == picture) {
            drawn.blended = batch.blended;
        }
    }
    SDL_Surface* surface = renderer.softwareSurface();
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                           y * surface->pitch);
        // Rows are found by pitch, in bytes, but only `w` pixels are taken, so row padding never
        // enters the comparison.
        drawn.pixels.insert(drawn.pixels.end(), row, row + surface->w);
    }
    return drawn;
}

class RenderOpaqueCopyTest : public ::testing::Test {
protected:
    // Runs after the test body's own references are gone.
    void TearDown() override { AutoreleasePool::drain(); }
};

TEST_F(RenderOpaqueCopyTest, OnlyAnOpaquePictureAtFullOpacityIsCopiedWithoutBlending) {
    RefPtr<Texture2D> opaque = stripes(false);
    RefPtr<Texture2D> holed = stripes(true);
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(holed->isOpaque());
    const Color3B white = Color3B::white();
    // Turning and tinting keep the plain copy; opacity 254 or a single clear pixel brings the
    // blend back.
    EXPECT_FALSE(draw(opaque.get(), {255, 0, white}).blended);
    EXPECT_FALSE(draw(opaque.get(), {255, 30, Color3B{255, 128, 0}}).blended);
    EXPECT_TRUE(draw(opaque.get(), {254, 0, white}).blended);
    EXPECT_TRUE(draw(holed.get(), {255, 0, white}).blended);
}

// The copy shows what the blend would: the same picture with one clear pixel (which forces the
// blend) differs from it at most where that pixel lands.
TEST_F(RenderOpaqueCopyTest, TheCopyLooksLikeTheBlend) {
    RefPtr<Texture2D> opaque = stripes(false);
    RefPtr<Texture2D> holed = stripes(true);
    for (const Look& look : {Look{255, 0, Color3B::white()}, Look{255, 30, Color3B::white()},
                             Look{255, 0, Color3B{255, 128, 0}}, Look{255, -75, Color3B{90, 200, 255}}}) {
        SCOPED_TRACE(look.rotation);
        Drawn copied = draw(opaque.get(), look);
        Drawn blended = draw(holed.get(), look);
        // Unless the two draws took different paths, comparing their pixels would prove nothing.
        ASSERT_FALSE(copied.blended);
        ASSERT_TRUE(blended.blended);
        int differing = 0;
        for (std::size_t i = 0; i < copied.pixels.size(); ++i) {
            differing += copied.pixels[i] != blended.pixels[i] ? 1 : 0;
        }
        // Drawn at its own size, the clear pixel covers about one output pixel; turned, it can
        // take in two pixel centres.
        EXPECT_LE(differing, 2);
    }
}

} // namespace
} // namespace engine
