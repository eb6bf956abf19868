#pragma once

// Shared set-up of the board tests: a run of any stage on the flat fixture floor, and the two ends
// of a run as the play layer brings them (the goal reached on the ground, the last life gone).

#include "hud_support.h"

#include "engine/ui/label_atlas.h"

#include <string>

namespace hud_test {

class BoardTest : public HudTest {
protected:
    // A run of `stage` on the floor, after the tutorial, with `bolus` pills when the HUD is built.
    void startOn(int stage, int bolus = 0) {
        game::SavedState::setInt("bolus", bolus);
        game::SavedState::setBool(game::saved_keys::kIsGuide, false);
        useTerrainFixtures();
        startStage(stage);
        useSegments("floor.tmx");
        standAt(kGround);
        effects();
    }

    // The goal is reached on the ground; frames run until the win sequence brings the board.
    void winTheRun() {
        *p().runForFixtures().goalCounter = p().run().goalValue;
        for (int frame = 0; frame < 120 && !hud().boardShown; ++frame) {
            frames(1);
        }
        ASSERT_TRUE(hud().boardShown);
    }

    // The last life goes in the first segment, as a strike or a fire takes it.
    void loseTheRun() {
        p().run().player->lives = 0;
        p().loseLastLife(p().run().segments.front().get());
        ASSERT_TRUE(hud().boardShown);
    }

    // Frames until the board has slid in and the frame after it has shown the stars. Returns how
    // many frames that took.
    int slideTheBoardIn() {
        int count = 0;
        while (count < 1000 && !(hud().boardSpeed == 0 && hud().resultBoard->isVisible())) {
            frames(1);
            ++count;
        }
        return count;
    }

    static int money() { return game::SavedState::getInt(game::saved_keys::kMoneyCount, 500); }
    std::string label() const { return hud().resultGoldLabel->getString(); }
};

} // namespace hud_test
