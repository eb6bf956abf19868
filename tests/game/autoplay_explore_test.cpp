/*
 * Two tools for running by hand, which print what happens and check nothing. The first lets the
 * autoplay bot play 24 stages with three seeds each and prints a line per run; the variable STAGE
 * narrows it to one stage, and WHY adds details on each hurt and on the end. The second follows a
 * fire through the bot's own view of the run. Their DISABLED_ names keep them out of a normal test
 * run.
 */
#include "play_test_support.h"

#include "game/autoplay/autoplay.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

class AutoplayExplore : public play_test::PlayTest {};

TEST_F(AutoplayExplore, DISABLED_EveryStageOnce) {
    const char* only = std::getenv("STAGE");
    for (int stage = 0; stage < 24; ++stage) {
        if (only && std::atoi(only) != stage) continue;
        for (int seed = 1; seed <= 3; ++seed) {
            // Each round starts from a reset director, and the seed is set before the stage
            // starts, so numbers drawn from std::rand during the start depend on it too.
            engine::Director::shared().reset();
            useShippedResources();
            std::srand(static_cast<unsigned>(seed));
            startStage(stage);
            game::Autoplay bot;
            bot.attach();
            int f = 0;
            int lives = player()->lives;
            bool shield = player()->shieldSprite != nullptr;
            // The cap ends a run that would otherwise go on for ever; such a run prints 28800
            // frames.
            for (; f < 28800 && !play()->runOver; ++f) {
                const float y0 = player()->getPositionY();
                frames(1);
                engine::AutoreleasePool::drain();
                if (!play()->runOver && (player()->lives < lives || (shield && player()->shieldSprite == nullptr)) && std::getenv("WHY")) {
                    std::string seg = "?"; int col = -1;
                    // Finds the segment under x = 220 and the column there, with segments 800 wide
                    // and columns 32 wide: a left edge at -100 gives (220 + 100) / 32 = column 10.
                    for (auto& sg : play()->segments) { float l = sg->getPositionX(); if (l <= 220 && 220 < l + 800) { seg = sg->getTemplate().name(); col = int((220 - l) / 32); } }
                    float fx = -999, fy = 0; for (auto* fire : play()->fireLayer->getChildren()) { fx = fire->getPositionX(); fy = fire->getPositionY(); }
                    // Keeps the nearest child tagged 50 to 52, measured from x = 220; a positive
                    // distance lies to the right, and 9999 means none was found.
                    float ex = 9999, ey = 0; for (auto& sg : play()->segments) for (auto* c : sg->getChildren()) if (c->getTag() >= 50 && c->getTag() <= 52) { float x = c->getPositionX() + sg->getPositionX() - 220; if (std::abs(x) < std::abs(ex)) { ex = x; ey = c->getPositionY(); } }
                    std::printf("  hurt f=%d y0=%.0f y=%.0f vy=%.1f jc=%d seg=%s col=%d fire=(%.0f,%.0f) enemy dx=%.0f ey=%.0f att=%d fly=%d\n", f, y0, player()->getPositionY(), player()->verticalSpeed, player()->jumpCount, seg.c_str(), col, fx, fy, ex, ey, play()->isAttacking, play()->isFlying);
                }
                if (play()->runOver && std::getenv("WHY")) {
                    std::string seg = "?"; int col = -1;
                    for (auto& sg : play()->segments) { float l = sg->getPositionX(); if (l <= 220 && 220 < l + 800) { seg = sg->getTemplate().name(); col = int((220 - l) / 32); } }
                    std::printf("  over f=%d y0=%.0f y=%.0f vy=%.1f jc=%d seg=%s col=%d power=%d fly=%d big=%d\n", f, y0, player()->getPositionY(), player()->verticalSpeed, player()->jumpCount, seg.c_str(), col, player()->power, play()->isFlying, play()->isBig());
                }
                // Updated only after the checks above, which need the values from the frame before
                // to notice a lost life or shield.
                lives = player()->lives; shield = player()->shieldSprite != nullptr;
            }
            std::printf("stage %2d seed %d: won=%d frames=%d lives=%d money=%d dist=%d kills=%d goal=%d/%d\n", stage, seed,
                        play()->isWon, f, player()->lives, player()->runMoney, player()->distance, player()->killCount,
                        play()->goalCounter ? *play()->goalCounter : -1, play()->goalValue);
            bot.detach();
        }
    }
}

} // namespace

namespace {
class AutoplayFire : public play_test::PlayTest {};
TEST_F(AutoplayFire, DISABLED_Model) {
    startStage(5);
    frames(150);
    play()->isInvincible = false;
    play()->addFire();
    std::optional<game::RunSight> last;
    for (int f = 0; f < 130; ++f) {
        // The first look has no earlier one and passes null; after that each look gets the one
        // from exactly one frame before.
        game::RunSight s = game::lookAtRun(*play(), last ? &*last : nullptr);
        for (auto& fire : s.fires) if (fire.at.x > -200) std::printf("f=%d x=%.1f speed=%.2f waited=%d\n", f, fire.at.x, fire.speed, fire.waited);
        last = s;
        frames(1);
    }
}
}
