#pragma once

#include "engine/base/ref.h"
#include "engine/io/resource_paths.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/sprite/texture_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace engine::testing {

// A test name from a file name or a layout: letters and digits kept, everything else '_'.
inline std::string caseName(std::string_view text) {
    std::string name;
    for (char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += plain ? c : '_';
    }
    return name.empty() ? "empty" : name;
}

// Every sprite test starts from the sprite fixtures alone and empty caches, and leaves nothing
// behind for the next test.
class SpriteFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResourcePaths::shared().reset();
        ResourcePaths::shared().addSearchPath(fixtures());
        clearCaches();
    }
    void TearDown() override {
        AutoreleasePool::drain();
        clearCaches();
        ResourcePaths::shared().reset();
    }

    static std::string fixtures() { return JADE_FIXTURES_DIR "/sprite"; }

private:
    static void clearCaches() {
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
    }
};

} // namespace engine::testing
