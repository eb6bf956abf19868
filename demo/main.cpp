// The engine demo: a window (or a headless surface) showing a sprite-sheet animation, a menu that
// reacts, a digit label and a progress bar, all drawn from pictures the demo paints at start-up
// into a temporary folder. It stands in for the game on the play command until the game exists.
//
//   jade_demo [--window WxH] [--fullscreen] [--fit exact|letterbox] [--headless]
//             [--frames N] [--screenshot FILE]
//
// Headless, it steps N frames (default 90), pressing the add button twice on the way, and writes
// FILE as a PNG. In a window it runs until closed (Esc too); with --frames it stops after N frames,
// and with --screenshot it saves the last frame on the way out.

#include "demo_assets.h"
#include "demo_layer.h"

#include "engine/base/log.h"
#include "engine/io/resource_paths.h"
#include "engine/platform/platform.h"
#include "engine/scene/director.h"
#include "engine/scene/touch_dispatcher.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr const char* kUsage =
    "usage: jade_demo [--window WxH] [--fullscreen] [--fit exact|letterbox] [--headless] [--frames N] "
    "[--screenshot FILE]";
// Headless runs without --frames stop here: long enough for the bar to fill after the presses.
constexpr std::uint64_t kDefaultHeadlessFrames = 90;

struct DemoOptions {
    engine::PlatformOptions platform;
    std::uint64_t frames = 0;
    std::string screenshot;
};

int badArguments(const std::string& reason) {
    std::fprintf(stderr, "jade_demo: %s\n%s\n", reason.c_str(), kUsage);
    return 2;
}

std::optional<std::uint64_t> parseCount(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0) {
        return std::nullopt;
    }
    return value;
}

// Fills `options`; an empty string when all went well, else the reason.
std::string parseArguments(int argc, char** argv, DemoOptions& options) {
    options.platform.title = "Jade Dash engine demo";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--headless") {
            options.platform.headless = true;
        } else if (arg == "--fullscreen") {
            options.platform.fullscreen = true;
        } else if (arg == "--window") {
            auto text = value();
            auto size = text ? engine::parseWindowSize(*text) : std::nullopt;
            if (!size) {
                return "--window needs a size such as 800x480";
            }
            options.platform.windowWidth = static_cast<int>(size->width);
            options.platform.windowHeight = static_cast<int>(size->height);
        } else if (arg == "--fit") {
            auto text = value();
            auto fit = text ? engine::parseFitPolicy(*text) : std::nullopt;
            if (!fit) {
                return "--fit needs exact or letterbox";
            }
            options.platform.fit = *fit;
        } else if (arg == "--frames") {
            auto text = value();
            auto count = text ? parseCount(*text) : std::nullopt;
            if (!count) {
                return "--frames needs a whole number above 0";
            }
            options.frames = *count;
        } else if (arg == "--screenshot") {
            auto text = value();
            if (!text || text->empty()) {
                return "--screenshot needs a file name";
            }
            options.screenshot = std::string(*text);
        } else if (arg == "--help") {
            std::printf("%s\n", kUsage);
            std::exit(0);
        } else {
            return "unknown argument " + std::string(arg);
        }
    }
    return {};
}

// Headless there is nobody to press the buttons: the demo presses the add button twice, taps the
// screen beside the menu two thirds of the way through (which starts the radial sweep) and holds the
// add button down for the last frames, so the picture shows a count of 2, a bar on its way up, a
// sweep half done and the button's pressed picture.
void runHeadless(engine::Platform& platform, std::uint64_t frames) {
    engine::TouchDispatcher& touches = engine::TouchDispatcher::shared();
    for (std::uint64_t frame = 0; frame < frames; ++frame) {
        if (frame == 10 || frame == 30) {
            touches.tap(demo::kAddButtonAt);
        }
        if (frame == frames * 2 / 3) {
            touches.tap({600, 120}, 1);
        }
        if (frame + 3 == frames) {
            touches.touchesBegan({{2, demo::kAddButtonAt}}, engine::TouchSpace::DesignPoints);
        }
        platform.stepFrames(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    DemoOptions options;
    if (std::string reason = parseArguments(argc, argv, options); !reason.empty()) {
        return badArguments(reason);
    }
    options.platform.audio = false;
    if (!options.platform.headless) {
        options.platform.frameLimit = options.frames;
    }
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "jade_demo: SDL does not start: %s\n", SDL_GetError());
        return 1;
    }

    std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("jade-demo-" + std::to_string(::getpid()));
    if (!demo::writeDemoAssets(assets)) {
        std::fprintf(stderr, "jade_demo: cannot write the demo's pictures into %s\n",
                     assets.string().c_str());
        return 1;
    }
    engine::ResourcePaths::shared().addSearchPath(assets.string());

    int status = 0;
    {
        std::unique_ptr<engine::Platform> platform = engine::Platform::create(options.platform);
        if (!platform->start()) {
            status = 1;
        } else {
            engine::Controller& controller = platform->controller();
            using engine::ActionEffect;
            using engine::ControlContext;
            // The demo's own two actions: Space presses its add button, P its pause button.
            constexpr engine::InputAction kAdd = engine::gameAction(0);
            constexpr engine::InputAction kPause = engine::gameAction(1);
            controller.addDefaultBindings(
                {{engine::keyInput(engine::Key::Space), kAdd}, {engine::keyInput(engine::Key::P), kPause}});
            controller.setEffect(ControlContext::Menus, kAdd, ActionEffect::touchAt(demo::kAddButtonAt));
            controller.setEffect(ControlContext::Menus, kPause, ActionEffect::touchAt(demo::kPauseButtonAt));
            engine::Director::shared().setViewAttached(true);
            engine::Director::shared().runWithScene(demo::createDemoScene());
            if (options.platform.headless) {
                runHeadless(*platform, options.frames != 0 ? options.frames : kDefaultHeadlessFrames);
            } else {
                status = platform->run();
            }
            if (!options.screenshot.empty()) {
                if (platform->saveScreenshot(options.screenshot)) {
                    engine::logf("demo: screenshot written to %s", options.screenshot.c_str());
                } else {
                    status = 1;
                }
            }
        }
        engine::Director::shared().reset();
        engine::AutoreleasePool::drain();
    }
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
    SDL_Quit();
    return status;
}
