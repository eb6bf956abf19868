#pragma once

// Shared set-up of the front end's tests: a fresh engine with a save of its own, the shipped pictures
// with the front end's fixture tunables in front, a recording audio backend and a clock set to a
// chosen day. Screens are real scenes stepped frame by frame and touched through the engine.

#include "game/core/game_clock.h"
#include "game/data/saved_state.h"
#include "game/data/static_data.h"

#include "../support/game_test.h"

#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio.h"
#include "engine/base/ref.h"
#include "engine/io/resource_paths.h"
#include "engine/io/saved_store.h"
#include "engine/scene/director.h"
#include "engine/scene/touch_dispatcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace frontend_test {

class FrontEndTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        useFixtureTunables();
        setDate({2026, 3, 10});
    }

    // As a new start of the game over the same save, with the same resources, on the same day.
    void freshProcess() {
        std::unique_ptr<game::GameClock> clock = game::GameClock::setShared(nullptr);
        GameTest::freshProcess();
        game::GameClock::setShared(std::move(clock));
        useFixtureTunables();
    }

    // The front end's fixture tunables in front of the shipped pictures.
    static void useFixtureTunables() {
        engine::ResourcePaths& paths = engine::ResourcePaths::shared();
        paths.reset();
        paths.addOverlay(std::string(JADE_FIXTURES_DIR) + "/frontend");
        paths.addSearchPath(JADE_RES_DIR);
    }

    static void setDate(game::LocalDate date) {
        game::GameClock::setShared(std::make_unique<game::FixedClock>(date));
    }

    static int gold() { return game::SavedState::getInt("moneyCount", 500); }
};

} // namespace frontend_test
