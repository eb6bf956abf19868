#pragma once

// Shared set-up of the HUD's tests: a real play scene on the flat fixture floor, with the HUD found
// by its tag and the item counts written before the scene (and so the HUD) is built.

#include "play_test_support.h"

#include "game/hud/hud_controls.h"

#include "engine/ui/menu.h"
#include "engine/ui/menu_item_image.h"

namespace hud_test {

// Where the runner stands on terrain/floor.tmx.
inline constexpr float kGround = 62;

class HudTest : public play_test::PlayTest {
protected:
    void startRun(int bolus, int defense, bool tutorial = false) {
        game::SavedState::setInt("bolus", bolus);
        game::SavedState::setInt("defense", defense);
        game::SavedState::setBool(game::saved_keys::kIsGuide, tutorial);
        useTerrainFixtures();
        startStage(1);
        useSegments("floor.tmx");
        standAt(kGround);
        effects();
    }

    game::GamePlayMenuLayer& hud() const {
        return *dynamic_cast<game::GamePlayMenuLayer*>(
            engine::Director::shared().getRunningScene()->getChildByTag(game::kHudLayerTag));
    }
    game::GamePlayScene& p() const { return *play(); }
    static int bolus() { return game::SavedState::getInt("bolus", 0); }
    static int defense() { return game::SavedState::getInt("defense", 0); }
};

} // namespace hud_test
