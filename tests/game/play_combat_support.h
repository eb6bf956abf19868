#pragma once

// The combat tests' run: stage 1 (items may drop there) over flat ground, and enemies put in it by
// hand.

#include "play_test_support.h"

#include "game/avatar/player_sprite.h"
#include "game/play/enemy_kinds.h"

#include "engine/action/action.h"
#include "engine/ui/progress_timer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace combat_test {

using play_test::PlayTest;

inline constexpr float kGround = 62; // the runner's feet on floor.tmx
inline constexpr float kRunnerX = 220;
using game::kKnockOutTag;
inline constexpr int kStrikeTag = game::kEnemyStrikeTag;

class CombatTest : public PlayTest {
protected:
    // A run of stage 1 (items may drop there) over flat ground, past its first invulnerability.
    void SetUp() override {
        PlayTest::SetUp();
        useTerrainFixtures();
        freshRun();
    }

    void freshRun() {
        engine::Director::shared().reset();
        startStage(1);
        useSegments("floor.tmx");
        standAt(kGround);
        p().runForFixtures().isInvincible = false;
        p().runForFixtures().invincibleFrames = 0;
        effects();
    }

    game::GamePlayScene& p() const { return *play(); }
    game::PlayerSprite& runner() const { return *player(); }
    engine::TMXTiledMap* segment() const { return p().run().segments.front().get(); }

    // An enemy of `kind` whose position is (screenX, y) on the screen, in the first segment.
    engine::Sprite* addEnemy(int kind, float screenX, float y) {
        engine::Sprite* enemy = p().getEnemySprite(static_cast<int>(screenX - segment()->getPositionX()),
                                                   static_cast<int>(y), kind);
        segment()->addChild(enemy, 50, kind);
        return enemy;
    }

    std::size_t enemiesIn(engine::Node* node) const {
        const auto& children = node->getChildren();
        return static_cast<std::size_t>(std::count_if(children.begin(), children.end(), [](engine::Node* n) {
            return n->getTag() >= 50 && n->getTag() <= 52;
        }));
    }

    bool played(const std::vector<std::string>& sounds, const std::string& name) const {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }

    // A seed after which rand() % 100 is at most 4 (an item drops) and the next rand() has the
    // parity asked for (even offers a shield first).
    static unsigned seedForDrop(bool evenSecond) {
        for (unsigned seed = 1;; ++seed) {
            std::srand(seed);
            const int chance = std::rand() % 100;
            const int second = std::rand();
            if (chance <= 4 && (second % 2 == 0) == evenSecond) {
                return seed;
            }
        }
    }
};

} // namespace combat_test
