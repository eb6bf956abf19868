#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/view_mapping.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "sprite_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0};
constexpr Rgb kMagenta{255, 0, 255}, kBackground{0, 64, 0}, kBlack{0, 0, 0};

// A PNG read back from disk, so the test covers the file the screenshot wrote.
class Picture {
public:
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded != nullptr) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // Output pixels, origin top-left.
    Rgb at(int x, int y) const {
        auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
                static_cast<int>(argb & 0xff)};
    }

private:
    SDL_Surface* surface_ = nullptr;
};

class RenderScreenshotTest : public testing::SpriteFixture {
protected:
    void SetUp() override {
        testing::SpriteFixture::SetUp();
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("format2.plist"));
        path_ = (std::filesystem::temp_directory_path() /
                 ("jade_render_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"))
                    .string();
    }
    void TearDown() override {
        std::filesystem::remove(path_);
        testing::SpriteFixture::TearDown();
    }

    // The frame `name` with its lower-left corner at `at`, four times its size.
    static Sprite* placed(Node* parent, const std::string& name, Vec2 at) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(at);
        sprite->setScale(4);
        parent->addChild(sprite);
        return sprite;
    }

    static Node* sceneWithBackground() {
        Node* root = Node::create();
        LayerColor* background = LayerColor::create(0, 64, 0, 255);
        background->setContentSize(Size(800, 480));
        root->addChild(background, -10);
        return root;
    }

    // Draws `root` into a fresh software surface of the given size and reads the PNG back.
    // `staged` says whether the frame went through the design-size stage.
    void shoot(Node* root, int width, int height, FitPolicy fit, bool staging = true,
               bool* staged = nullptr) {
        Renderer renderer;
        ASSERT_TRUE(renderer.createSoftwareTarget(width, height));
        renderer.setStagingEnabled(staging);
        renderer.beginFrame(Size(800, 480), fit);
        renderer.drawTree(root);
        renderer.endFrame();
        if (staged != nullptr) {
            *staged = renderer.stagedLastFrame();
        }
        ASSERT_TRUE(renderer.screenshot(path_));
    }

    std::string path_;
};

// The quadrant picture drawn 64 × 32 with its lower-left corner at design (x, y): its quadrant
// centres in output pixels (y down from the top of a 480-high output).
void expectQuadrants(const Picture& picture, int x, int y, Rgb topLeft, Rgb topRight, Rgb bottomLeft,
                     Rgb bottomRight) {
    int top = 480 - y - 24, bottom = 480 - y - 8;
    EXPECT_EQ(picture.at(x + 16, top), topLeft) << "top-left at " << x;
    EXPECT_EQ(picture.at(x + 48, top), topRight) << "top-right at " << x;
    EXPECT_EQ(picture.at(x + 16, bottom), bottomLeft) << "bottom-left at " << x;
    EXPECT_EQ(picture.at(x + 48, bottom), bottomRight) << "bottom-right at " << x;
}

TEST_F(RenderScreenshotTest, FramesPlainTurnedTrimmedAndFlippedLandOnTheirPixels) {
    Node* root = sceneWithBackground();
    placed(root, "plain", {100, 100});
    // Stored turned in the sheet, it must come out the same way up as the plain one.
    placed(root, "turned", {300, 100});
    placed(root, "plain", {100, 300})->setFlipX(true);
    placed(root, "turned", {300, 300})->setFlipY(true);
    // A quarter turn clockwise about its lower-left corner: the 64 × 32 picture then covers
    // x 500 … 532 and y 236 … 300, and its red corner has gone from the top-left to the top-right.
    placed(root, "plain", {500, 300})->setRotation(90);
    // 16 × 16 untrimmed: the 6 × 6 square covers x 8 … 14 and y 8 … 14 of it, times four.
    placed(root, "trimmed", {500, 100});
    Sprite* faded = Sprite::create("solid_a.png");
    faded->setPosition(700, 240);
    faded->setScale(8);
    faded->setOpacity(128);
    root->addChild(faded);
    // A white picture tinted orange.
    Sprite* tinted = Sprite::create("box_open.png");
    tinted->setPosition(700, 400);
    tinted->setColor(Color3B{255, 128, 0});
    root->addChild(tinted);
    shoot(root, 800, 480, FitPolicy::ExactFit);

    Picture picture(path_);
    ASSERT_TRUE(picture.loaded());
    ASSERT_EQ(picture.width(), 800);
    ASSERT_EQ(picture.height(), 480);
    expectQuadrants(picture, 100, 100, kRed, kGreen, kBlue, kYellow);
    expectQuadrants(picture, 300, 100, kRed, kGreen, kBlue, kYellow);
    expectQuadrants(picture, 100, 300, kGreen, kRed, kYellow, kBlue);
    expectQuadrants(picture, 300, 300, kBlue, kYellow, kRed, kGreen);
    EXPECT_EQ(picture.at(544, 480 - 144), kMagenta);
    EXPECT_EQ(picture.at(524, 480 - 284), kRed);
    EXPECT_EQ(picture.at(524, 480 - 252), kGreen);
    EXPECT_EQ(picture.at(508, 480 - 284), kBlue);
    EXPECT_EQ(picture.at(508, 480 - 252), kYellow);
    EXPECT_EQ(picture.at(510, 480 - 110), kBackground);
    EXPECT_EQ(picture.at(5, 5), kBackground);
    // Half of red over the background.
    Rgb blend = picture.at(700, 240);
    EXPECT_NEAR(blend.r, 128, 2);
    EXPECT_NEAR(blend.g, 32, 2);
    EXPECT_EQ(blend.b, 0);
    Rgb orange = picture.at(700, 80);
    EXPECT_EQ(orange.r, 255);
    EXPECT_NEAR(orange.g, 128, 1);
    EXPECT_EQ(orange.b, 0);
}

TEST_F(RenderScreenshotTest, ExactFitStretchesEachAxisByItsOwnFactor) {
    Node* root = sceneWithBackground();
    placed(root, "plain", {100, 100});
    // Half as wide, a quarter as high: the 64 × 32 picture becomes 32 × 8 at (50, 120 − 8).
    shoot(root, 400, 120, FitPolicy::ExactFit);
    Picture picture(path_);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.at(58, 120 - 25 - 6), kRed);
    EXPECT_EQ(picture.at(74, 120 - 25 - 6), kGreen);
    EXPECT_EQ(picture.at(58, 120 - 25 - 2), kBlue);
    EXPECT_EQ(picture.at(74, 120 - 25 - 2), kYellow);
}

TEST_F(RenderScreenshotTest, LetterboxKeepsTheAspectWithBlackBars) {
    Node* root = sceneWithBackground();
    // Half of it sticks out of the design area to the left, where the bar must stay black.
    placed(root, "plain", {-32, 100});
    // 1000 × 480: scale 1, bars of 100 pixels each side.
    shoot(root, 1000, 480, FitPolicy::Letterbox);
    Picture picture(path_);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.at(50, 240), kBlack);
    EXPECT_EQ(picture.at(950, 240), kBlack);
    EXPECT_EQ(picture.at(90, 480 - 124), kBlack);
    EXPECT_EQ(picture.at(116, 480 - 124), kGreen);
    EXPECT_EQ(picture.at(500, 240), kBackground);
}

// A scaled output draws the design area once at its own size and stretches it; the picture must
// land where drawing quad by quad at the output's scale puts it, bars included.
TEST_F(RenderScreenshotTest, AScaledOutputShowsThePictureWhereTheMappingPutsIt) {
    struct Case {
        const char* name;
        int width, height;
        FitPolicy fit;
        bool staging;
        bool staged;
    };
    const Case cases[] = {
        {"exact fit, doubled, staged", 1600, 960, FitPolicy::ExactFit, true, true},
        {"exact fit, doubled, quad by quad", 1600, 960, FitPolicy::ExactFit, false, false},
        {"letterbox 1080p, staged", 1920, 1080, FitPolicy::Letterbox, true, true},
        {"letterbox 1080p, quad by quad", 1920, 1080, FitPolicy::Letterbox, false, false},
        {"design size, straight", 800, 480, FitPolicy::ExactFit, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = sceneWithBackground();
        placed(root, "plain", {100, 100});
        // Half of it lies left of the design area: in a letterbox that is the bar, which stays black.
        placed(root, "plain", {-32, 300});
        bool staged = false;
        shoot(root, c.width, c.height, c.fit, c.staging, &staged);
        EXPECT_EQ(staged, c.staged);
        Picture picture(path_);
        ASSERT_TRUE(picture.loaded());
        ASSERT_EQ(picture.width(), c.width);
        ViewMapping mapping = mapDesignToOutput(
            Size(800, 480), Size(static_cast<float>(c.width), static_cast<float>(c.height)), c.fit);
        auto at = [&](float x, float y) {
            Vec2 p = mapping.designToOutput.apply(Vec2(x, y));
            return picture.at(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        EXPECT_EQ(at(116, 124), kRed);
        EXPECT_EQ(at(148, 124), kGreen);
        EXPECT_EQ(at(116, 108), kBlue);
        EXPECT_EQ(at(148, 108), kYellow);
        EXPECT_EQ(at(16, 324), kGreen);
        EXPECT_EQ(at(400, 240), kBackground);
        if (c.fit == FitPolicy::Letterbox) {
            EXPECT_EQ(picture.at(static_cast<int>(mapping.shownArea.minX()) / 2, 240), kBlack);
            EXPECT_EQ(picture.at(c.width - 5, 240), kBlack);
        }
    }
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// A screenshot that cannot be written says so: a full disk (/dev/full takes the open and refuses
// every write), a folder that is not there, a folder in the file's place.
TEST_F(RenderScreenshotTest, AScreenshotThatCannotBeWrittenIsReportedAsFailed) {
    Renderer renderer;
    ASSERT_TRUE(renderer.createSoftwareTarget(64, 32));
    renderer.beginFrame(Size(800, 480), FitPolicy::ExactFit);
    renderer.drawTree(sceneWithBackground());
    renderer.endFrame();
    const std::string folder = std::filesystem::temp_directory_path().string();
    for (const std::string& place : {std::string("/dev/full"), folder + "/no-such-folder/shot.png", folder}) {
        EXPECT_FALSE(renderer.screenshot(place)) << place;
    }
    EXPECT_TRUE(renderer.screenshot(path_));
}

} // namespace
} // namespace engine
