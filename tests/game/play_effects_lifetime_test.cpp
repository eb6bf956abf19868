// One-shot effects leave when their animation ends, and a run that is over stays light: taps on the
// result screen neither count as jumps nor leave anything behind, however long the player taps.

#include "play_test_support.h"

#include "engine/base/ref_ptr.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using play_test::PlayTest;

constexpr float kGround = play_test::kRunSetGround;

class EffectsTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        useTerrainFixtures();
        startStage(1);
        useSegments("floor.tmx");
        standAt(kGround);
    }

public:
    using PlayTest::standAt;
    using PlayTest::useSegments;
    game::GamePlayScene& p() const { return *play(); }
    game::PlayerSprite& runner() const { return *player(); }

    // Every child of every live segment.
    std::set<engine::Node*> segmentChildren() const {
        std::set<engine::Node*> children;
        for (const auto& segment : p().run().segments) {
            children.insert(segment->getChildren().begin(), segment->getChildren().end());
        }
        return children;
    }

    // Every node of the play layer's tree, the layer included.
    static std::size_t nodesUnder(const engine::Node& node) {
        std::size_t count = 1;
        for (const engine::Node* child : node.getChildren()) {
            count += nodesUnder(*child);
        }
        return count;
    }
};

// The jump flash, the landing dust, the flying runner's cloud and the pickup flash each play once
// and then leave their segment, so a long run does not fill its segments with finished effects.
TEST_F(EffectsTest, EveryOneShotEffectLeavesItsSegmentWhenItHasPlayed) {
    struct Case {
        const char* name;
        std::function<void(EffectsTest&)> arrange;
        std::function<void(EffectsTest&)> spawn;
        int playsFrames; // how long the animation runs, in frames
    };
    const Case cases[] = {
        {"jump flash", [](EffectsTest&) {}, [](EffectsTest&) { tapJump(); }, 42},
        {"landing dust", [](EffectsTest&) {},
         [](EffectsTest& t) {
             // Coming down from a double jump onto the ground.
             t.runner().setPositionY(kGround + 1);
             t.runner().jumpCount = 2;
             t.runner().verticalSpeed = -1;
             frames(1);
         },
         30},
        {"flight cloud", [](EffectsTest&) {},
         [](EffectsTest& t) {
             engine::TMXTiledMap* segment = t.p().run().segments.front().get();
             engine::Sprite* cloud = t.p().getBigLoadSprite();
             cloud->setPositionX(cloud->getPositionX() - segment->getPositionX());
             segment->addChild(cloud, 50);
         },
         24},
        {"pickup flash",
         [](EffectsTest& t) {
             t.useSegments("jewels.tmx");
             t.standAt(kGround);
         },
         [](EffectsTest& t) {
             // The probes ahead of the runner's tile reach the jewel at column 10 of row 12.
             t.p().pickUpJewelsAround({9, 13}, t.p().run().segments.front().get());
             ASSERT_GT(t.runner().runMoney, 0);
         },
         48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        SetUp();
        c.arrange(*this);
        const std::set<engine::Node*> before = segmentChildren();
        c.spawn(*this);
        std::vector<engine::RefPtr<engine::Node>> spawned;
        for (engine::Node* child : segmentChildren()) {
            if (before.count(child) == 0) {
                spawned.emplace_back(child);
            }
        }
        ASSERT_EQ(spawned.size(), 1u);
        frames(c.playsFrames - 10);
        EXPECT_NE(spawned.front()->getParent(), nullptr) << "gone before it has played";
        frames(20);
        EXPECT_EQ(spawned.front()->getParent(), nullptr);
    }
}

// After a loss the player may tap on the result screen for as long as they like: the taps do not
// count as jumps (so no landing follows them) and the layer holds no more nodes after an hour of
// tapping than it did when the run ended.
TEST_F(EffectsTest, TapsAfterALostRunNeitherCountNorPileUp) {
    runner().lives = 0;
    p().loseLastLife(p().run().segments.front().get());
    ASSERT_TRUE(p().run().runOver);
    frames(300); // the world coasts to a stop
    const std::size_t nodesAtTheEnd = nodesUnder(p());
    const std::size_t segmentsAtTheEnd = p().run().segments.size();
    for (int tap = 0; tap < 60 * 60; ++tap) {
        tapJump();
        frames(tap % 3 == 0 ? 2 : 1);
        ASSERT_EQ(runner().jumpCount, 0) << "tap " << tap;
    }
    EXPECT_EQ(p().run().segments.size(), segmentsAtTheEnd);
    EXPECT_LE(nodesUnder(p()), nodesAtTheEnd);
}

} // namespace
