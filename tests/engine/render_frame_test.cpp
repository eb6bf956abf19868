/*
 * Runs whole frames through the shared Director with a software renderer as its frame drawer, then
 * checks what each frame left behind: a pixel, the draw counters, a probe's records or a file on
 * disk. Because the Director is one shared object, the fixture resets it both before and after
 * each test, so that no running scene carries over. Tests set a scene running first and then call
 * step() for each frame they want drawn.
 */
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "render_probe.h"
#include "sprite_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

// Frames as the Director draws them: the running scene, and in a fade the scene that shows under
// the black.
class RenderFrameTest : public testing::SpriteFixture {
protected:
    void SetUp() override {
        testing::SpriteFixture::SetUp();
        Director::shared().reset();
        ASSERT_TRUE(renderer.createSoftwareTarget(800, 480));
        Director::shared().setFrameDrawer(&renderer);
    }
    void TearDown() override {
        Director::shared().reset();
        testing::SpriteFixture::TearDown();
    }

    static Scene* filled(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(r, g, b, 255));
        return scene;
    }

    // The centre pixel of the last frame as 0xRRGGBB.
    std::uint32_t centre() const {
        // The pitch counts bytes, so row 240 is found through a byte pointer before the cast to
        // 32-bit pixels. The mask drops the top byte, leaving only the colour.
        SDL_Surface* surface = renderer.softwareSurface();
        auto* row = static_cast<const std::uint8_t*>(surface->pixels) + 240 * surface->pitch;
        return reinterpret_cast<const std::uint32_t*>(row)[400] & 0xffffffu;
    }

    Renderer renderer;
};

TEST_F(RenderFrameTest, AFadeGoesThroughBlackFromTheOldSceneToTheNew) {
    Director& director = Director::shared();
    director.runWithScene(filled(255, 0, 0));
    director.step();
    EXPECT_EQ(centre(), 0xff0000u);
    EXPECT_EQ(renderer.drawCallsLastFrame(), 1u);

    director.replaceSceneWithFade(filled(0, 0, 255), 0.5f);
    director.step();
    // Red strictly between 0 and 255 means the fade is under way; no green or blue means the new
    // scene does not show yet.
    std::uint32_t darkening = centre();
    EXPECT_LT(darkening >> 16, 255u);
    EXPECT_GT(darkening >> 16, 0u);
    EXPECT_EQ(darkening & 0xffffu, 0u);
    // The quad of the scene and the overlay: two fills in one call.
    EXPECT_EQ(renderer.quadsLastFrame(), 2u);

    // Both loops share this counter, so a fade that never ends cannot hang the test.
    int guard = 0;
    while (director.getTransitionBlackness() != 255 && ++guard < 100) {
        director.step();
    }
    EXPECT_EQ(centre(), 0x000000u);
    while (director.isInTransition() && ++guard < 100) {
        director.step();
    }
    director.step();
    EXPECT_EQ(centre(), 0x0000ffu);
}

TEST_F(RenderFrameTest, WithDrawingOffNothingIsDrawnButTheWorldGoesOn) {
    std::vector<testing::DrawRecord> records;
    Scene* scene = Scene::create();
    scene->addChild(testing::ProbeNode::create(&records, "probe"));
    Director::shared().runWithScene(scene);
    Director::shared().step();
    EXPECT_EQ(records.size(), 1u);
    // The probe's count must stay at one while the Director's frame count still reaches two.
    renderer.setDrawingEnabled(false);
    Director::shared().step();
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(renderer.drawCallsLastFrame(), 0u);
    EXPECT_EQ(Director::shared().getTotalFrames(), 2u);
}

TEST_F(RenderFrameTest, AScreenshotAskedForIsWrittenWhenTheNextFrameIsDrawn) {
    std::string path = ::testing::TempDir() + "jade_requested_shot.png";
    // A file left by an earlier run would satisfy the check below.
    std::remove(path.c_str());
    Director::shared().runWithScene(filled(0, 255, 0));
    renderer.requestScreenshot(path);
    Director::shared().step();
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
}

} // namespace
} // namespace engine
