#pragma once

// Shared set-up of the front end's tests: a fresh engine, a save of its own, the shipped resources
// with optional fixture folders in front, a recording audio backend, a captured log and a bridge
// double that remembers its calls. The front end is a real start scene stepped frame by frame and
// touched through the engine's dispatch, in design points.

#include "game/app/local_bridge.h"
#include "game/core/platform_bridge.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/frontend/game_cover_layer.h"
#include "game/frontend/game_stage_layer.h"
#include "game/frontend/game_start_scene.h"

#include "../support/game_test.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/texture2d.h"
#include "engine/sprite/texture_cache.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace front_test {

inline std::string fixture(const std::string& name) {
    return std::string(JADE_FIXTURES_DIR) + "/frontend/" + name;
}

// The file name of the picture a sprite shows ("index.png"), or empty.
inline std::string pictureOf(const engine::Sprite* sprite) {
    if (sprite == nullptr || sprite->getTexture() == nullptr) {
        return {};
    }
    return std::filesystem::path(sprite->getTexture()->getPath()).filename().string();
}

class FrontTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useResources({});
        auto bridge = std::make_unique<game::LocalBridge>();
        bridge_ = bridge.get();
        for (const char* method : {"exitGame", "gameAbout", "moreGame"}) {
            bridge->setVoid(method, [] {});
        }
        game::PlatformBridge::setBackend(std::move(bridge));
    }

    void TearDown() override {
        scene_.reset();
        GameTest::TearDown();
    }

    // The shipped resources, with the fixture folders `overlays` (under tests/fixtures/frontend) in
    // front.
    void useResources(const std::vector<std::string>& overlays) {
        engine::ResourcePaths& paths = engine::ResourcePaths::shared();
        paths.reset();
        for (const std::string& overlay : overlays) {
            paths.addOverlay(fixture(overlay));
        }
        paths.addSearchPath(JADE_RES_DIR);
        engine::TextureCache::shared().removeAllTextures();
    }

    // A new start scene, running on its cover (as the launch leaves it, without the sign-in board).
    game::GameStartScene* openCover() {
        scene_.reset();
        engine::Director::shared().reset();
        engine::TouchDispatcher::shared().reset();
        game::GameStartScene* scene = game::GameStartScene::create();
        EXPECT_NE(scene, nullptr);
        scene_ = engine::RefPtr<game::GameStartScene>(scene);
        engine::Director::shared().runWithScene(scene);
        engine::AutoreleasePool::drain();
        audio_->takeEffectsPlayed();
        return scene;
    }

    game::GameCoverLayer& cover() { return *scene_->coverLayer; }
    game::GameStageLayer& stage() { return *scene_->stageLayer; }

    static void back() { engine::TouchDispatcher::shared().keyBackClicked(); }

    // The cover's start button, then the 0.5 s slide of the selection (over after 31 frames).
    void openSelection() {
        tap(150, 220);
        frames(31);
        effects();
    }

    // The marker of stage `number` (counted from 1).
    engine::MenuItemImage* marker(int number) {
        return stage().taskMarkers[static_cast<std::size_t>(number - 1)];
    }

    // The stage numbers the selection offers, in order.
    std::vector<int> markers() {
        std::vector<int> numbers;
        for (int i = 0; i < stage().markerCount(); ++i) {
            numbers.push_back(stage().taskMarkers[static_cast<std::size_t>(i)]->getTag());
        }
        return numbers;
    }

    game::LocalBridge* bridge_ = nullptr;
    engine::LogCapture log_;
    engine::RefPtr<game::GameStartScene> scene_;
};

} // namespace front_test
