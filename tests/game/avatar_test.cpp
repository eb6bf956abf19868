// The runner avatar: its start values, the frames, delays and tags of its animations, the hand-back
// of one-shot animations through playRunAction, the shield's pop and break, and growBig().

#include "play_test_support.h"

#include "game/data/resource_catalogue.h"

#include "engine/action/action.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "engine/ui/progress_timer.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using play_test::PlayTest;

// Frames of a run are counted from 1, so the loop goes from 1 up to and including `length`. The
// names come out in playing order, which lets the tests below use a position in this list as the
// number of the picture due.
std::vector<std::string> runNames(game::CatalogueRun run) {
    std::vector<std::string> names;
    for (int n = 1; n <= run.length; ++n) {
        names.emplace_back(run.frame(n));
    }
    return names;
}

// The name of the frame `sprite` shows, among `names`; empty when it shows none of them.
std::string shownName(const engine::Sprite& sprite, const std::vector<std::string>& names) {
    // A sprite knows only its frame, not the name, so each candidate is looked up in the shared
    // cache and compared. The first match wins. A frame outside the list gives empty text, which
    // then fails the comparison in the calling test.
    for (const std::string& name : names) {
        if (sprite.isFrameDisplayed(engine::SpriteFrameCache::shared().getSpriteFrameByName(name))) {
            return name;
        }
    }
    return {};
}

// Starts stage 0 with a pet for each test, so both the runner and its pet sprite can be animated.
// The saved flag has to be written before startStage(), since the stage is set up from the save.
class AvatarTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The pet belongs to the run only when one was bought; it must be in the scene to animate.
        game::SavedState::setBool(game::saved_keys::kIsPetHava, true);
        startStage(0);
    }
};

TEST_F(AvatarTest, StartsWithItsCountersAndFallsInWithTheSomersault) {
    game::PlayerSprite& runner = *player();
    EXPECT_EQ(runner.getTag(), 6);
    EXPECT_EQ(runner.getAnchorPoint(), engine::Vec2(0.5f, 0.15f));
    EXPECT_EQ(runner.getPosition(), engine::Vec2(220, 350));
    EXPECT_EQ(runner.lives, 3);
    EXPECT_EQ(runner.jumpCount, 2);
    // Each counter on its own: in a sum a +1 and a -1 would cancel.
    const std::pair<const char*, int> counters[] = {
        {"distance", runner.distance},       {"runMoney", runner.runMoney},
        {"killCount", runner.killCount},     {"enemy1Kills", runner.enemy1Kills},
        {"enemy2Kills", runner.enemy2Kills}, {"enemy3Kills", runner.enemy3Kills},
        {"bigFrames", runner.bigFrames},     {"power", runner.power},
    };
    // The name goes into the failure message, because the value alone would not tell which counter
    // was off.
    for (const auto& [name, value] : counters) {
        EXPECT_EQ(value, 0) << name;
    }
    EXPECT_EQ(runner.verticalSpeed, 0.0f);
    EXPECT_EQ(runner.shieldSprite, nullptr);
    EXPECT_EQ(runner.frameCache.get(), &engine::SpriteFrameCache::shared());

    // The somersault plays once and keeps its last frame: nothing hands back to another animation.
    // High above the segments no landing starts one either.
    const std::vector<std::string> somersault = runNames(game::kCatalogueSecondJump);
    runner.setPositionY(2000);
    // The first step shows an animation at elapsed time zero, so a single step is enough to see
    // its first picture.
    frames(1);
    EXPECT_EQ(shownName(runner, somersault), "jump_11.png");
    // Eight pictures of 0.05 s take 0.4 s, or 24 steps at 60 a second. Thirty more steps are well
    // past the end, so an action still running here would be a hand-back or a loop.
    frames(30);
    EXPECT_EQ(runner.getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shownName(runner, somersault), "jump_18.png");

    ASSERT_TRUE(runner.petSprite);
    EXPECT_EQ(runner.petSprite->getAnchorPoint(), engine::Vec2(0, 0));
    // Tag 1 is the pet's run loop, as the action table below also expects. The count of 2 on the
    // next line means one more action runs beside it.
    EXPECT_NE(runner.petSprite->getActionByTag(1), nullptr);
    EXPECT_EQ(runner.petSprite->getNumberOfRunningActions(), 2u);
}

// Every animation shows each of its frames for its delay, in order; loops start again, one-shots
// with a hand-back give way to the run loop (the runner is on the ground here).
TEST_F(AvatarTest, ActionTableFramesDelaysAndTags) {
    using Builder = engine::Action* (game::PlayerSprite::*)();
    // One row for each builder: the pictures in playing order, the delay of each, the expected
    // tag, and what follows the last picture. `handsBack` is about the runner's run loop, while
    // `onPet` picks the sprite that plays the action.
    struct Case {
        const char* name;
        Builder build;
        std::vector<std::string> frames;
        double secondsPerFrame;
        int tag;
        bool loops;
        bool handsBack;
        bool onPet;
    };
    const std::vector<std::string> swing = runNames(game::kCatalogueAttack);
    std::vector<std::string> attack = swing;
    // The swing goes forward and then back, so att6 comes twice in a row: att1 to att6, then att6
    // to att1. That makes 12 pictures of 0.05 s, or 36 steps.
    attack.insert(attack.end(), swing.rbegin(), swing.rend());
    const Case cases[] = {
        {"run", &game::PlayerSprite::getRunAction, runNames(game::kCatalogueRun), 0.05, 8, true, false,
         false},
        {"jump", &game::PlayerSprite::getJumpAction, runNames(game::kCatalogueFirstJump), 0.15,
         engine::kActionNoTag, true, false, false},
        {"somersault", &game::PlayerSprite::getJump2Action, runNames(game::kCatalogueSecondJump), 0.05,
         engine::kActionNoTag, false, false, false},
        {"fly", &game::PlayerSprite::getFlyAction, runNames(game::kCatalogueFly), 0.07, 11, true, false,
         false},
        {"attack", &game::PlayerSprite::getAttAction, attack, 0.05, 18, false, true, false},
        {"hurt",
         &game::PlayerSprite::getHurtAction,
         {"player_hurt.png"},
         0.1,
         engine::kActionNoTag,
         false,
         true,
         false},
        {"landing", &game::PlayerSprite::getPlayerLoadAction, runNames(game::kCataloguePlayerLoad), 0.06,
         engine::kActionNoTag, false, true, false},
        {"pet run", &game::PlayerSprite::getPetRunAction, runNames(game::kCataloguePetRun), 0.1, 1, true,
         false, true},
        {"pet light", &game::PlayerSprite::getPetLightAction, runNames(game::kCataloguePetLight), 0.15,
         engine::kActionNoTag, false, false, true},
    };
    game::PlayerSprite& runner = *player();
    // With jumpCount at 0 a hand-back through playRunAction picks the run loop with tag 8. Any
    // leftover jump count would lead to the untagged fall loop and fail the hand-back check.
    runner.jumpCount = 0;
    // Full power keeps the fly loop running through its rounds; an empty bar ends a flight.
    runner.power = 100;
    play()->run().powerBar->setPercentage(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Sprite& target = c.onPet ? *runner.petSprite : runner;
        engine::Action* action = (runner.*c.build)();
        EXPECT_EQ(action->getTag(), c.tag);
        // The action of the case before may be a loop, and it would go on setting pictures on the
        // same sprite next to the new one.
        target.stopAllActions();
        target.runAction(action);
        // Length of one pass in 60ths of a second, rounded because not every delay is a whole
        // number of steps. The fly loop has 3 * 0.07 * 60 = 12.6, so 13 steps; the run loop has 10
        // * 0.05 * 60 = 30.
        const int oneRound =
            static_cast<int>(std::lround(static_cast<double>(c.frames.size()) * c.secondsPerFrame * 60));
        // Loops are followed for two rounds so that the jump from the last picture back to the
        // first is seen as well.
        const int steps = c.loops ? oneRound * 2 : oneRound;
        for (int s = 0; s < steps; ++s) {
            frames(1);
            // The step just taken is number s + 1, but the first one counts as time zero, so the
            // elapsed time is s / 60.
            const double t = s / 60.0;
            // The small addition keeps a step that falls exactly on a change of picture from being
            // rounded down to the one before. At s = 3 and 0.05 s the quotient should be 1, but
            // floating point may give slightly less.
            std::size_t index = static_cast<std::size_t>(std::floor(t / c.secondsPerFrame + 1e-6));
            // Loops wrap around: in the run loop s = 30 gives 0.5 / 0.05 = 10, and 10 % 10 is
            // picture 0 again. One-shots are held at their last picture, so the index stays inside
            // the list.
            index = c.loops ? index % c.frames.size() : std::min(index, c.frames.size() - 1);
            ASSERT_EQ(shownName(target, c.frames), c.frames[index]) << "step " << s;
        }
        // A few steps past the end give a finished one-shot time to start the animation that
        // follows it.
        frames(3);
        if (c.handsBack) {
            EXPECT_NE(runner.getActionByTag(8), nullptr);
        }
        if (c.onPet && !c.loops) {
            EXPECT_NE(target.getActionByTag(1), nullptr) << "the pet goes back to its run loop";
        }
    }
}

// playRunAction decides by jumpCount: 2 gives the fall loop, which is the untagged first-jump
// animation, and 0 gives the run loop with tag 8. The count of one action in both halves shows
// that the animation before was stopped, not left running underneath.
TEST_F(AvatarTest, PlayRunActionPicksTheRunOrTheFallLoop) {
    game::PlayerSprite& runner = *player();
    runner.jumpCount = 2;
    runner.playRunAction();
    frames(1);
    EXPECT_EQ(runner.getActionByTag(8), nullptr);
    EXPECT_EQ(runner.getNumberOfRunningActions(), 1u);
    EXPECT_EQ(shownName(runner, runNames(game::kCatalogueFirstJump)), "jump_1.png");

    runner.jumpCount = 0;
    runner.playRunAction();
    frames(1);
    EXPECT_NE(runner.getActionByTag(8), nullptr);
    EXPECT_EQ(runner.getNumberOfRunningActions(), 1u);
}

TEST_F(AvatarTest, ANewBodyAnimationCutsTheAttackAndItsHandBackOff) {
    game::PlayerSprite& runner = *player();
    runner.jumpCount = 0;
    runner.playJumpAction(runner.getAttAction());
    // Five steps are well inside the 36 of the attack, so it is cut off before its own hand-back
    // is due.
    frames(5);
    EXPECT_NE(runner.getActionByTag(18), nullptr);
    runner.playJumpAction(runner.getJump2Action());
    EXPECT_EQ(runner.getActionByTag(18), nullptr);
    // Sixty steps cover the somersault's 24 and also the moment at which the attack would have
    // handed back. If that hand-back had survived the cut, the run loop with tag 8 would be
    // playing now.
    frames(60);
    EXPECT_EQ(runner.getActionByTag(8), nullptr);
    EXPECT_EQ(runner.getNumberOfRunningActions(), 0u);
}

TEST_F(AvatarTest, ShieldPopsUpAndBreaksAfterItsAnimation) {
    game::PlayerSprite& runner = *player();
    runner.addProtect();
    engine::Sprite* shield = runner.shieldSprite;
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->getParent(), &runner);
    EXPECT_EQ(shield->getAnchorPoint(), engine::Vec2(0.4f, 0.5f));
    EXPECT_EQ(shield->getPosition(), engine::Vec2(50, 50));
    EXPECT_EQ(shield->getScale(), 0.0f);
    // The first step counts as time zero and the other twelve make 0.2 s, by which time the shield
    // has grown from 0 to 1.2.
    frames(1 + 12);
    EXPECT_FLOAT_EQ(shield->getScale(), 1.2f);
    EXPECT_EQ(shownName(*shield, {"protect (9).png"}), "protect (9).png");

    (void)audio_->takeEffectsPlayed();
    // The shield leaves its parent when the breaking animation ends, and the test still reads it
    // afterwards. Its own reference keeps the sprite alive until the matching release() at the
    // end.
    shield->retain();
    runner.protectBroken();
    // No frame has been stepped since protectBroken(), so the sound has to come from the call
    // itself and not from the end of the animation.
    EXPECT_EQ(audio_->takeEffectsPlayed(), std::vector<std::string>{"broken.ogg"});
    const std::vector<std::string> breaking{"broken1.png", "broken2.png", "broken3.png", "broken4.png"};
    // While the 0.28-s breaking animation plays the runner still counts as shielded.
    frames(1);
    EXPECT_EQ(shownName(*shield, breaking), "broken1.png");
    // Sixteen steps in all put the animation at 15 / 60 = 0.25 s, just short of its 0.28 s. The
    // last picture shows and the shield is still held.
    frames(15);
    EXPECT_EQ(runner.shieldSprite, shield);
    EXPECT_EQ(shownName(*shield, breaking), "broken4.png");
    // Three more steps reach 18 / 60 = 0.3 s. The animation is over, so the runner has let go of
    // the shield and the sprite has left the scene.
    frames(3);
    EXPECT_EQ(runner.shieldSprite, nullptr);
    EXPECT_EQ(shield->getParent(), nullptr);
    EXPECT_EQ(shield->getNumberOfRunningActions(), 0u);
    shield->release();
}

TEST_F(AvatarTest, BigSetsFiveHundredFramesAndRestartsTheCount) {
    game::PlayerSprite& runner = *player();
    runner.growBig();
    EXPECT_EQ(runner.bigFrames, 500);
    // A nearly used-up count tells setting from adding: a second growBig() has to give 500, not
    // 517.
    runner.bigFrames = 17;
    runner.growBig();
    EXPECT_EQ(runner.bigFrames, 500);
    // No frame has been stepped, so this shows that growBig() itself leaves the scale alone.
    EXPECT_EQ(runner.getScale(), 1.0f);
}

} // namespace
