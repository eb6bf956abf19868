#pragma once

// The run's tests: the shared fresh start of every game test (tests/support/game_test.h), a save past
// the tutorial unless a test asks for it, and the test's own segment files (tests/fixtures/play/run)
// with optional fixture folders in front and the shipped pictures and sheets behind. Runs are real play
// scenes stepped frame by frame. The game's rules are tested on these maps, never on the shipped levels,
// whose own tests live in tests/resources.

#include "game/avatar/player_sprite.h"
#include "game/background/game_play_background_layer.h"
#include "game/data/saved_keys.h"
#include "game/data/saved_state.h"
#include "game/hud/game_play_menu_layer.h"
#include "game/play/game_play_scene.h"
#include "game/play/play_controls.h"

#include "../support/game_test.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/tilemap/tmx_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace play_test {

// The run set: every segment file of the three lists as flat ground, on which the runner stands at
// kRunSetGround.
inline constexpr const char* kRunSet = "run";
inline constexpr float kRunSetGround = 62;

inline std::string fixture(const std::string& name) {
    return std::string(JADE_FIXTURES_DIR) + "/play/" + name;
}

class PlayTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useResources({});
        // Most tests play an ordinary run; the tutorial tests clear this again.
        game::SavedState::setBool(game::saved_keys::kIsGuide, false);
    }

    // The fixture folders `overlays` (under tests/fixtures/play) in front of the run set, whose
    // segment files all stand in for the shipped levels, and the shipped pictures behind both.
    void useResources(const std::vector<std::string>& overlays) {
        engine::ResourcePaths& paths = engine::ResourcePaths::shared();
        paths.reset();
        for (const std::string& overlay : overlays) {
            paths.addOverlay(fixture(overlay));
        }
        paths.addOverlay(fixture(kRunSet));
        paths.addSearchPath(JADE_RES_DIR);
    }
    // The shipped resources alone, levels included, for the few tests that play shipped content.
    static void useShippedResources() {
        engine::ResourcePaths& paths = engine::ResourcePaths::shared();
        paths.reset();
        paths.addSearchPath(JADE_RES_DIR);
    }

    // Builds the play scene of `stage` and makes it the running scene.
    engine::Scene* startStage(int stage) {
        engine::Scene* scene = game::GamePlayScene::GameScene(stage);
        engine::Director::shared().runWithScene(scene);
        return scene;
    }

    game::GamePlayScene* play() const {
        engine::Scene* scene = engine::Director::shared().getRunningScene();
        return scene == nullptr
                   ? nullptr
                   : dynamic_cast<game::GamePlayScene*>(scene->getChildByTag(game::kPlayLayerTag));
    }
    game::PlayerSprite* player() const { return play()->run().player; }
    game::GamePlayBackgroundLayer* background() const {
        return dynamic_cast<game::GamePlayBackgroundLayer*>(
            engine::Director::shared().getRunningScene()->getChildByTag(game::kBackgroundLayerTag));
    }

    // The fixture maps of tests/fixtures/play/terrain, by file name, laid over the shipped resources.
    void useTerrainFixtures() { useResources({"terrain"}); }

    // Replaces the run's segments by two copies of `file` at x = 0 and 800, and makes every segment
    // the stream appends from now on another copy of it.
    void useSegments(const char* file) {
        game::GamePlayScene& p = *play();
        for (const auto& segment : std::vector(p.run().segments)) {
            p.removeChild(segment.get(), true);
        }
        p.runForFixtures().segments.clear();
        p.runForFixtures().lastSegment = nullptr;
        p.runForFixtures().mapFiles = {file};
        p.runForFixtures().mapCount = 1;
        p.createTMXTiledMap(0);
        p.createTMXTiledMap(0);
    }

    // Puts the runner on its feet at height `y`, running, as after a landing.
    void standAt(float y) {
        game::PlayerSprite& runner = *player();
        runner.setPositionY(y);
        runner.verticalSpeed = 0;
        runner.jumpCount = 0;
        runner.playJumpAction(runner.getRunAction());
    }

    // The run's controls, pressed where they stand.
    static void tapJump() { tap(game::kJumpButtonAt); }
    static void tapAttack() { tap(game::kAttackButtonAt); }
};

} // namespace play_test
