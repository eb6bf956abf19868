#include "engine/platform/platform.h"
#include "engine/platform/sdl/renderer_choice.h"
#include "engine/platform/sdl/sdl_platform.h"

#include "engine/base/log.h"
#include "scene_test_fixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

struct ChoiceCase {
    RendererKind wanted;
    const char* glRenderer;
    bool software;
};

// What OpenGL calls itself decides only when the player left the choice to the game.
TEST(RendererChoice, ASoftwareRasteriserFallsBackToTheSoftwareRenderer) {
    const ChoiceCase cases[] = {
        {RendererKind::Automatic, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {RendererKind::Automatic, "softpipe", true},
        {RendererKind::Automatic, "Mesa X11 swrast", true},
        {RendererKind::Automatic, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false},
        {RendererKind::Automatic, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {RendererKind::Automatic, "", false},
        {RendererKind::Accelerated, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {RendererKind::Software, "NVIDIA GeForce GTX 1060/PCIe/SSE2", true},
    };
    for (const ChoiceCase& c : cases) {
        EXPECT_EQ(choosesSoftwareRenderer(c.wanted, c.glRenderer), c.software)
            << "\"" << c.glRenderer << "\", wanted " << static_cast<int>(c.wanted);
    }
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Mesa's OpenGL driver leaks a little at exit and unloads itself first, so the leak checker sees the
// leak in an unknown module and no suppression can name it: the sanitizer build leaves the OpenGL
// windows to the plain build.
constexpr bool kLeakCheckedBuild =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

// Windows on a chosen SDL video driver, whatever the test registration set.
class RendererChoiceWindow : public EngineTest {
protected:
    void TearDown() override {
        platform.reset();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        setLogSink(nullptr);
        EngineTest::TearDown();
    }

    bool open(const char* videoDriver, RendererKind wanted) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, videoDriver, SDL_HINT_OVERRIDE);
        setLogSink([this](std::string_view line) { logged.emplace_back(line); });
        PlatformOptions options;
        options.audio = false;
        options.renderer = wanted;
        platform = std::make_unique<SdlPlatform>(options);
        return platform->start();
    }

    bool loggedTheFallback() const {
        for (const std::string& line : logged) {
            if (line.find("drawing with the software renderer") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<SdlPlatform> platform;
    std::vector<std::string> logged;
};

// The window's surface stays plain memory under the software renderer, not an OpenGL texture.
TEST_F(RendererChoiceWindow, TheSoftwarePathAsksForTheSurfaceInMemory) {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    ASSERT_TRUE(open("dummy", RendererKind::Software));
    EXPECT_TRUE(isSoftware(platform->renderer()->sdlRenderer()));
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    ASSERT_NE(hint, nullptr);
    EXPECT_STREQ(hint, "0");
    platform->stepFrames(1);
}

// SDL's offscreen driver offers OpenGL through EGL on Mesa's llvmpipe: a software rasteriser.
TEST_F(RendererChoiceWindow, OpenGlOnTheProcessorFallsBackAndSaysSo) {
    if (kLeakCheckedBuild) {
        GTEST_SKIP() << "Mesa's OpenGL driver leaks where the leak checker cannot name it";
    }
    if (!open("offscreen", RendererKind::Automatic)) {
        GTEST_SKIP() << "no offscreen video driver here";
    }
    const std::string glName = probeOpenGlRenderer(platform->window());
    if (glName.empty() || !isSoftwareRasteriser(glName)) {
        GTEST_SKIP() << "OpenGL here is \"" << glName << "\", not a software rasteriser";
    }
    EXPECT_TRUE(isSoftware(platform->renderer()->sdlRenderer()));
    EXPECT_TRUE(loggedTheFallback());
    platform->stepFrames(1);
}

TEST_F(RendererChoiceWindow, TheRendererOptionKeepsOpenGl) {
    if (kLeakCheckedBuild) {
        GTEST_SKIP() << "Mesa's OpenGL driver leaks where the leak checker cannot name it";
    }
    if (!open("offscreen", RendererKind::Accelerated)) {
        GTEST_SKIP() << "no offscreen video driver here";
    }
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(platform->renderer()->sdlRenderer(), &info), 0);
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        GTEST_SKIP() << "no accelerated renderer here";
    }
    EXPECT_FALSE(loggedTheFallback());
    platform->stepFrames(1);
}

} // namespace
} // namespace engine::testing
