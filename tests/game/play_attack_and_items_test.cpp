// Combat, continued: the items a beaten enemy drops and their catch, and the attack control with its
// cool-down and the tutorial's attack lesson.

#include "play_combat_support.h"

#include <string>
#include <vector>

namespace {

using combat_test::CombatTest;
using combat_test::kGround;
using combat_test::kRunnerX;

// Which item a defeat drops, when the draws say one drops: never in the first stage, the tutorial,
// to a big or flying runner, nor while another flies; a shield only to an unshielded runner and a
// life only to one that has lost one.
TEST_F(CombatTest, ItemDrops) {
    enum Setup { Plain, FirstStage, Tutorial, Big, Flying, Shielded, ToolFlying };
    struct Case {
        const char* name;
        bool even;
        int lives;
        Setup setup;
        int toolTag; // 0: nothing drops
    };
    const Case cases[] = {
        {"even: a shield", true, 3, Plain, 1},
        {"even, shielded, lives lost: a life", true, 2, Shielded, 2},
        {"even, shielded, all lives: nothing", true, 3, Shielded, 0},
        {"odd: a life", false, 2, Plain, 2},
        {"odd, all lives: nothing", false, 3, Plain, 0},
        {"first stage", true, 2, FirstStage, 0},
        {"tutorial", true, 2, Tutorial, 0},
        {"big", true, 2, Big, 0},
        {"flying", false, 2, Flying, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        runner().lives = c.lives;
        switch (c.setup) {
        case FirstStage:
            p().runForFixtures().stageIndex = 0;
            break;
        case Tutorial:
            p().runForFixtures().tutorialActive = true;
            break;
        case Big:
            runner().setScale(1.5f);
            break;
        case Flying:
            p().runForFixtures().isFlying = true;
            break;
        case Shielded:
            runner().addProtect();
            break;
        default:
            break;
        }
        std::srand(seedForDrop(c.even));
        p().maybeDropTool();
        if (c.toolTag == 0) {
            EXPECT_EQ(p().run().droppedTool, nullptr);
            continue;
        }
        ASSERT_NE(p().run().droppedTool, nullptr);
        EXPECT_EQ(p().run().droppedTool->getTag(), c.toolTag);
        EXPECT_EQ(p().run().droppedTool->getParent(), &p());
        EXPECT_EQ(p().run().droppedTool->getPosition(), runner().getPosition() + engine::Vec2(30, 0));
        engine::Sprite* first = p().run().droppedTool;
        std::srand(seedForDrop(c.even));
        p().maybeDropTool();
        EXPECT_EQ(p().run().droppedTool, first); // one item at a time
    }
}

// Catching an item in reach, by its kind; a flying runner or an item out of reach catches nothing.
TEST_F(CombatTest, CatchingAnItem) {
    struct Case {
        const char* name;
        int toolTag;
        int lives;
        bool flying;
        float x; // the item's x; it is caught when it and the point 30 to its right are in reach
        int livesAfter;
        bool shieldAfter;
        bool caught;
    };
    const Case cases[] = {
        {"life", 2, 2, false, 200, 3, false, true},
        {"life at three lives", 2, 3, false, 200, 3, false, true},
        {"shield", 1, 3, false, 170, 3, true, true},
        {"out of reach", 2, 2, false, 241, 2, false, false},
        {"flying", 2, 2, true, 200, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        runner().lives = c.lives;
        p().runForFixtures().isFlying = c.flying;
        p().dropTool(c.toolTag);
        engine::Sprite* tool = p().run().droppedTool;
        tool->stopAllActions();
        tool->setPosition(c.x, kGround + 20);
        engine::Node* lastIcon = p().getChildByTag(game::kFirstLifeIconTag + c.lives - 1);
        lastIcon->setScale(1.3f);
        p().catchDroppedTool();
        EXPECT_EQ(runner().lives, c.livesAfter);
        EXPECT_EQ(runner().shieldSprite != nullptr, c.shieldAfter);
        EXPECT_EQ(p().run().droppedTool == nullptr, c.caught);
        EXPECT_EQ(tool->getParent() == nullptr, c.caught);
        if (c.toolTag == 2 && c.caught) {
            EXPECT_EQ(lastIcon->getScale(), 1);
        }
    }
}

// An item nobody catches is gone after its two-second flight; a frame of the run catches one at the
// runner's feet.
TEST_F(CombatTest, AnItemExpiresOrIsCaughtByTheRun) {
    p().runForFixtures().reviving = true; // no catch while reviving
    p().dropTool(2);
    frames(119);
    EXPECT_NE(p().run().droppedTool, nullptr);
    frames(2);
    EXPECT_EQ(p().run().droppedTool, nullptr);

    freshRun();
    runner().lives = 2;
    p().dropTool(2);
    p().run().droppedTool->stopAllActions();
    p().run().droppedTool->setPosition(kRunnerX - 20, kGround + 20);
    frames(1);
    EXPECT_EQ(p().run().droppedTool, nullptr);
    EXPECT_EQ(runner().lives, 3);
}

// An attack touch: the attack, the half-second sweep over the button, the lock while the finger is
// down, and nothing from a second touch until the sweep is over.
TEST_F(CombatTest, TheAttackAndItsCoolDown) {
    engine::TouchDispatcher::shared().touchesBegan({{1, game::kAttackButtonAt}},
                                                   engine::TouchSpace::DesignPoints);
    EXPECT_NE(runner().getActionByTag(game::kAttackTag), nullptr);
    EXPECT_EQ(p().run().attackCooldown->getPercentage(), 100);
    EXPECT_FALSE(p().run().attackButton->isVisible());
    EXPECT_TRUE(p().run().attackButtonLocked->isVisible());
    engine::TouchDispatcher::shared().touchesEnded({{1, game::kAttackButtonAt}},
                                                   engine::TouchSpace::DesignPoints);
    EXPECT_TRUE(p().run().attackButton->isVisible());
    frames(15);
    const float halfway = p().run().attackCooldown->getPercentage();
    // Fourteen of the sweep's thirty frames have passed: the first frame only starts it.
    EXPECT_NEAR(halfway, 100 * (1 - 14 / 30.0), 0.01);
    runner().playJumpAction(runner().getRunAction());
    tap(game::kAttackButtonAt);
    EXPECT_EQ(runner().getActionByTag(game::kAttackTag), nullptr);
    EXPECT_EQ(p().run().attackCooldown->getPercentage(), halfway);
    frames(16);
    EXPECT_EQ(p().run().attackCooldown->getPercentage(), 0);
    tap(game::kAttackButtonAt);
    EXPECT_NE(runner().getActionByTag(game::kAttackTag), nullptr);
}

// When the attack command is refused, when only the sweep runs, and the tutorial's attack lesson.
TEST_F(CombatTest, WhenTheAttackWorks) {
    enum Setup { Won, Hidden, Over, Reviving, Flying, TutorialLesson, TutorialElsewhere };
    struct Case {
        const char* name;
        Setup setup;
        bool sweep;
        bool attack;
    };
    const Case cases[] = {
        {"won", Won, false, false},
        {"hidden", Hidden, false, false},
        {"over", Over, true, false},
        {"reviving", Reviving, true, false},
        {"flying", Flying, true, false},
        {"tutorial, attack lesson", TutorialLesson, true, true},
        {"tutorial, other times", TutorialElsewhere, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRun();
        switch (c.setup) {
        case Won:
            p().runForFixtures().isWon = true;
            break;
        case Hidden:
            runner().setVisible(false);
            break;
        case Over:
            p().runForFixtures().runOver = true;
            break;
        case Reviving:
            p().runForFixtures().reviving = true;
            break;
        case Flying:
            p().runForFixtures().isFlying = true;
            break;
        case TutorialLesson:
            p().runForFixtures().tutorialActive = true;
            p().runForFixtures().tutorialStep = 2;
            engine::Director::shared().pause();
            p().hud()->showTeahcer();
            break;
        case TutorialElsewhere:
            p().runForFixtures().tutorialActive = true;
            p().runForFixtures().tutorialStep = 2;
            break;
        }
        p().attack(nullptr);
        EXPECT_EQ(p().run().attackCooldown->getPercentage(), c.sweep ? 100 : 0);
        EXPECT_EQ(runner().getActionByTag(game::kAttackTag) != nullptr, c.attack);
        EXPECT_FALSE(engine::Director::shared().isPaused());
    }
}

} // namespace
