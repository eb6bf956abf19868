// Combat: the invulnerability after a hit and the hurt overlay's pulse, enemies starting their
// strikes, a strike that lands, and defeats by attack, flight, size and stomp with their counts and
// pieces.

#include "play_combat_support.h"

#include <string>
#include <vector>

namespace {

using combat_test::CombatTest;
using combat_test::kGround;
using combat_test::kKnockOutTag;
using combat_test::kRunnerX;
using combat_test::kStrikeTag;

// The count ends at 100 frames; the overlay climbs by 10 a frame to 255 and falls back.
TEST_F(CombatTest, InvulnerabilityCountsAndTheOverlayPulses) {
    struct Case {
        int framesAfter;
        int opacity;
    };
    for (const Case c : {Case{1, 10}, Case{25, 250}, Case{26, 250}, Case{30, 210}, Case{51, 0}, Case{52, 10},
                         Case{99, 30}}) {
        SCOPED_TRACE(c.framesAfter);
        p().runForFixtures().isInvincible = true;
        p().runForFixtures().invincibleFrames = c.framesAfter - 1;
        p().countInvincibility();
        EXPECT_TRUE(p().run().isInvincible);
        EXPECT_EQ(p().run().invincibleFrames, c.framesAfter);
        EXPECT_EQ(p().run().hurtOverlay->getOpacity(), c.opacity);
    }
    p().runForFixtures().invincibleFrames = 99;
    p().countInvincibility();
    EXPECT_FALSE(p().run().isInvincible);
    EXPECT_EQ(p().run().invincibleFrames, 0);
    EXPECT_EQ(p().run().hurtOverlay->getOpacity(), 0);
    p().countInvincibility();
    EXPECT_EQ(p().run().invincibleFrames, 0);
}

// A run starts invulnerable and stays so for its first 100 frames.
TEST_F(CombatTest, ARunStartsInvulnerableFor100Frames) {
    engine::Director::shared().reset();
    startStage(1);
    frames(99);
    EXPECT_TRUE(play()->run().isInvincible);
    frames(1);
    EXPECT_FALSE(play()->run().isInvincible);
}

// Each kind starts its strike loop once its screen x is below its own threshold, and keeps it.
TEST_F(CombatTest, StrikesStartNearTheRunner) {
    struct Case {
        int kind;
        float threshold;
    };
    for (const Case c : {Case{50, 427}, Case{51, 420}, Case{52, 650}}) {
        SCOPED_TRACE(c.kind);
        engine::Sprite* near = addEnemy(c.kind, c.threshold - 1, kGround);
        engine::Sprite* far = addEnemy(c.kind, c.threshold, kGround);
        p().triggerEnemyStrikes();
        engine::Action* loop = near->getActionByTag(kStrikeTag);
        ASSERT_NE(loop, nullptr);
        EXPECT_EQ(far->getActionByTag(kStrikeTag), nullptr);
        p().triggerEnemyStrikes();
        EXPECT_EQ(near->getActionByTag(kStrikeTag), loop);
    }
}

// The strike loop of a kind-50 enemy near the runner lands during its first cycle and costs a life.
TEST_F(CombatTest, AStrikeLoopLandsOnTheRunner) {
    addEnemy(50, 400, kGround - 22);
    frames(20);
    EXPECT_EQ(runner().lives, 2);
    EXPECT_TRUE(p().run().isInvincible);
    EXPECT_GT(p().run().shakeSteps, 0);
    EXPECT_TRUE(played(effects(), "hinderHurt.mp3"));
}

// What a strike that reaches the runner does, by the runner's state.
TEST_F(CombatTest, AStrikeThatLands) {
    enum Setup {
        Plain,
        LastLife,
        Shielded,
        Invincible,
        Attacking,
        Big,
        Hidden,
        Flying,
        KnockedOut,
        OutOfReach
    };
    struct Case {
        const char* name;
        Setup setup;
        int livesAfter;
        bool hurt; // the sound, the shake
        bool invincibleAfter;
    };
    const Case cases[] = {
        {"plain", Plain, 2, true, true},
        {"last life", LastLife, 0, true, true},
        {"shielded", Shielded, 3, true, true},
        {"invincible", Invincible, 3, false, true},
        {"attacking", Attacking, 3, false, false},
        {"big", Big, 3, false, false},
        {"hidden", Hidden, 3, false, false},
        {"flying", Flying, 3, true, false},
        {"knocked out", KnockedOut, 3, false, false},
        {"out of reach", OutOfReach, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        // The strike point of kind 50 is 100 to the left of the enemy and 40 above it.
        engine::Sprite* enemy =
            addEnemy(50, c.setup == OutOfReach ? kRunnerX + 151 : kRunnerX + 100, kGround);
        game::PlayerSprite& r = runner();
        switch (c.setup) {
        case LastLife:
            r.lives = 1;
            break;
        case Shielded:
            r.addProtect();
            break;
        case Invincible:
            p().runForFixtures().isInvincible = true;
            break;
        case Attacking:
            p().runForFixtures().isAttacking = true;
            break;
        case Big:
            r.setScale(1.5f);
            break;
        case Hidden:
            r.setVisible(false);
            break;
        case Flying:
            r.power = 100;
            r.jumpCount = 3;
            r.playJumpAction(r.getFlyAction());
            p().runForFixtures().isFlying = true;
            break;
        case KnockedOut: {
            engine::Action* somersault = r.getJump2Action();
            somersault->setTag(kKnockOutTag);
            r.playJumpAction(somersault);
            break;
        }
        default:
            break;
        }
        p().enemyStrikeLands(enemy);
        const std::vector<std::string> sounds = effects();
        EXPECT_EQ(r.lives, c.livesAfter);
        EXPECT_EQ(played(sounds, "hinderHurt.mp3"), c.hurt);
        EXPECT_EQ(p().run().shakeSteps, c.hurt ? 10 : 0);
        EXPECT_EQ(p().run().isInvincible, c.invincibleAfter);
        if (c.setup == Shielded) {
            EXPECT_TRUE(played(sounds, "broken.ogg"));
        }
        if (c.setup == Flying) {
            EXPECT_EQ(r.power, 0);
            EXPECT_EQ(r.verticalSpeed, 17);
            EXPECT_EQ(r.jumpCount, 0);
            EXPECT_NE(r.getActionByTag(kKnockOutTag), nullptr);
            EXPECT_EQ(r.getActionByTag(game::kFlyLoopTag), nullptr);
        }
    }
}

// Defeats by the runner's state and where the enemy stands, with their counts and the bounce.
TEST_F(CombatTest, Defeats) {
    enum Mode { Attack, Flight, Big, Stomp, Rising, Walking };
    struct Case {
        const char* name;
        Mode mode;
        int kind;
        float dx, dy; // the enemy's position from the runner's feet
        bool defeated;
    };
    const Case cases[] = {
        {"attack, kind 50", Attack, 50, 40, 0, true},
        {"attack, kind 51", Attack, 51, 40, 0, true},
        {"attack, kind 52", Attack, 52, 40, 0, true},
        {"attack, behind", Attack, 50, -1, 0, false},
        {"attack, too far for a blade", Attack, 50, 91, 0, false},
        {"flight reaches further", Flight, 50, 150, 0, true},
        {"big", Big, 52, 40, 0, true},
        {"stomp", Stomp, 51, 20, -42, true},
        {"stomp, behind", Stomp, 51, -31, -42, false},
        {"rising through it", Rising, 51, 20, -42, false},
        {"walking into it", Walking, 51, 20, -42, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        game::PlayerSprite& r = runner();
        r.power = 10;
        addEnemy(c.kind, kRunnerX + c.dx, kGround + c.dy);
        switch (c.mode) {
        case Attack:
            p().runForFixtures().isAttacking = true;
            break;
        case Flight:
            p().runForFixtures().isFlying = true;
            break;
        case Big:
            r.setScale(1.5f);
            break;
        case Stomp:
            r.jumpCount = 2;
            r.verticalSpeed = -3;
            break;
        case Rising:
            r.jumpCount = 1;
            r.verticalSpeed = 3;
            break;
        case Walking:
            break;
        }
        const std::size_t childrenBefore = segment()->getChildrenCount();
        p().defeatTouchedEnemies();
        const std::vector<std::string> sounds = effects();
        const int n = c.defeated ? 1 : 0;
        const std::size_t defeated = c.defeated ? 1u : 0u;
        EXPECT_EQ(enemiesIn(segment()), 1u - defeated);
        EXPECT_EQ(segment()->getChildrenCount(), childrenBefore + defeated); // one enemy became two pieces
        EXPECT_EQ(played(sounds, "enemyDied.mp3"), c.defeated);
        EXPECT_EQ(r.power, 10 + 4 * n);
        EXPECT_EQ(r.killCount, n);
        EXPECT_EQ(r.enemy1Kills, c.kind == 50 ? n : 0);
        EXPECT_EQ(r.enemy2Kills, c.kind == 51 ? n : 0);
        EXPECT_EQ(r.enemy3Kills, c.kind == 52 ? n : 0);
        if (c.mode == Stomp && c.defeated) {
            EXPECT_EQ(r.verticalSpeed, 12);
            EXPECT_EQ(r.jumpCount, 1);
        }
    }
}

// Nothing is beaten during a rescue or after the run; a stomp bounces off one enemy only.
TEST_F(CombatTest, NoDefeatWhileRevivingOrOverAndOneStompPerBounce) {
    for (const bool over : {false, true}) {
        freshRun();
        (over ? p().runForFixtures().runOver : p().runForFixtures().reviving) = true;
        p().runForFixtures().isAttacking = true;
        addEnemy(50, kRunnerX + 40, kGround);
        p().defeatTouchedEnemies();
        EXPECT_EQ(enemiesIn(segment()), 1u);
    }
    freshRun();
    runner().jumpCount = 2;
    runner().verticalSpeed = -3;
    addEnemy(50, kRunnerX + 10, kGround - 42);
    addEnemy(50, kRunnerX + 20, kGround - 42);
    p().defeatTouchedEnemies();
    EXPECT_EQ(enemiesIn(segment()), 1u);
    EXPECT_EQ(runner().killCount, 1);
}

// The two pieces: the body and the flying part of the kind, thrown below the screen, or the body
// squashed flat by a stomp.
TEST_F(CombatTest, ABeatenEnemyBreaksIntoTwoPieces) {
    for (const bool stomp : {false, true}) {
        SCOPED_TRACE(stomp ? "stomp" : "attack");
        freshRun();
        if (stomp) {
            runner().jumpCount = 1;
            runner().verticalSpeed = -3;
        } else {
            p().runForFixtures().isAttacking = true;
        }
        const std::size_t first = segment()->getChildrenCount();
        addEnemy(52, kRunnerX + 20, stomp ? kGround - 42 : kGround);
        p().defeatTouchedEnemies();
        ASSERT_EQ(segment()->getChildrenCount(), first + 2);
        const engine::RefPtr<engine::Node> body(segment()->getChildren()[first]);
        const engine::RefPtr<engine::Node> flyingPart(segment()->getChildren()[first + 1]);
        EXPECT_EQ(body->getLocalZOrder(), 50);
        EXPECT_EQ(body->getAnchorPoint(), engine::Vec2(1, 0.2f));
        EXPECT_EQ(flyingPart->getAnchorPoint(), engine::Vec2(1, 0));
        p().runForFixtures().runOver = true; // the world coasts to a stop, so the segment stays
        frames(80);                          // the flying part takes 1.3 s
        EXPECT_FLOAT_EQ(flyingPart->getPositionY(), -200);
        if (stomp) {
            EXPECT_FLOAT_EQ(body->getScaleY(), 0.1f);
            EXPECT_FLOAT_EQ(body->getScaleX(), 1);
        } else {
            EXPECT_FLOAT_EQ(body->getPositionY(), -200);
        }
    }
}

// The pet and the enemies still standing fade out over two seconds and are gone.
TEST_F(CombatTest, RemoveAllEnemyAtTheEndOfARun) {
    game::SavedState::setBool(game::saved_keys::kIsPetHava, true);
    engine::Director::shared().reset();
    startStage(1);
    useSegments("floor.tmx");
    p().runForFixtures().runOver = true;
    const engine::RefPtr<engine::Node> enemies[] = {engine::RefPtr<engine::Node>(addEnemy(50, 700, kGround)),
                                                    engine::RefPtr<engine::Node>(addEnemy(52, 900, kGround))};
    engine::Node* pet = runner().petSprite.get();
    ASSERT_NE(pet->getParent(), nullptr);
    p().removeAllEnemy();
    frames(60);
    EXPECT_LT(pet->getOpacity(), 255);
    frames(62);
    EXPECT_EQ(pet->getParent(), nullptr);
    for (const auto& enemy : enemies) {
        EXPECT_EQ(enemy->getParent(), nullptr);
    }
}

} // namespace
