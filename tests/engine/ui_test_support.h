#pragma once

// Small helpers shared by the menu, label, progress and platform tests: a fresh engine for every
// test, pictures of solid colours written into a temporary resource folder, and a layer that writes
// down what it hears.

#include "engine/base/ref.h"
#include "engine/io/resource_paths.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/sprite/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine::test {

struct Rgb {
    std::uint8_t r, g, b;
};

// Writes `name` as a PNG of `width` × `height`, cut into `cells` vertical strips of the given colours
// (one colour fills it all).
inline void writePng(const std::filesystem::path& folder, const std::string& name, int width, int height,
                     std::initializer_list<Rgb> cells) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    std::vector<Rgb> colours(cells);
    int cellWidth = width / static_cast<int>(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        SDL_Rect cell{static_cast<int>(i) * cellWidth, 0, cellWidth, height};
        SDL_FillRect(surface, &cell,
                     SDL_MapRGBA(surface->format, colours[i].r, colours[i].g, colours[i].b, 255));
    }
    ASSERT_EQ(IMG_SavePNG(surface, (folder / name).string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// A fresh Director, dispatcher and resource folder for every test, on the 800 × 480 design area
// shown exactly in an 800 × 480 view.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        folder_ = std::filesystem::temp_directory_path() /
                  ("jade-ui-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        ResourcePaths::shared().reset();
        ResourcePaths::shared().addSearchPath(folder_.string());
    }

    void TearDown() override {
        resetEngine();
        TextureCache::shared().removeAllTextures();
        ResourcePaths::shared().reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    static void resetEngine() {
        TouchDispatcher::shared().reset();
        Director::shared().reset();
        AutoreleasePool::drain();
        Director::shared().setDesignResolution(Size(800, 480), FitPolicy::ExactFit);
        Director::shared().setFrameSize(Size(800, 480));
    }

    // Runs `scene` and steps one frame so that it is the running scene.
    static void show(Scene* scene) {
        Director::shared().runWithScene(scene);
        Director::shared().step();
    }

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// A touch-enabled layer that writes down the ids it receives, and the back key.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create() { return createAutoreleased<RecordingLayer>(); }

    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        std::vector<int> ids;
        for (Touch* t : touches) {
            ids.push_back(t->id);
            lastBeganAt = t->location;
        }
        began.push_back(ids);
        if (journal != nullptr) {
            journal->push_back(getName() + " began");
        }
    }
    void onTouchesEnded(const std::vector<Touch*>& touches) override {
        std::vector<int> ids;
        for (Touch* t : touches) {
            ids.push_back(t->id);
        }
        ended.push_back(ids);
    }
    void onKeyBackClicked() override {
        ++backKeys;
        if (journal != nullptr) {
            journal->push_back(getName() + " back");
        }
    }

    std::vector<std::vector<int>> began;
    std::vector<std::vector<int>> ended;
    Vec2 lastBeganAt;
    int backKeys = 0;
    // Where layers that share one write the order they were called in.
    std::vector<std::string>* journal = nullptr;
};

} // namespace engine::test
