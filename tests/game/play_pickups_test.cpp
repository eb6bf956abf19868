// Jewels: the runner's eight probes, what each kind is worth and sounds like, tiles collected for
// good, and the pet drawing jewels in while the runner flies.

#include "play_test_support.h"

#include "engine/base/ref_ptr.h"

#include "engine/sprite/sprite.h"
#include "engine/ui/label_atlas.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using play_test::PlayTest;

// In the fixture jewels.tmx: row 12 holds a jewel of type 1, 2 and 3 and one of unknown type at
// columns 10, 12, 14 and 16; row 5 is a line of type-2 jewels.
constexpr int kJewelRow = 12;
constexpr int kJewelColumns[] = {10, 12, 14, 16};
constexpr int kLineRow = 5;

class PickupTest : public PlayTest {
protected:
    void startOnJewels(bool withPet) {
        game::SavedState::setBool(game::saved_keys::kIsPetHava, withPet);
        useTerrainFixtures();
        startStage(0);
        useSegments("jewels.tmx");
        standAt(62);
        effects();
    }

    game::GamePlayScene& p() const { return *play(); }
    game::PlayerSprite& runner() const { return *player(); }

    static bool jewelShown(engine::TMXTiledMap* segment, int column, int row) {
        engine::Sprite* tile = segment->getLayer("jewel")->getTileAt(column, row);
        return tile != nullptr && tile->isVisible();
    }

    static std::size_t flashesIn(engine::Node* segment) {
        const auto& children = segment->getChildren();
        return static_cast<std::size_t>(std::count_if(
            children.begin(), children.end(), [](engine::Node* n) { return n->getLocalZOrder() == 10; }));
    }
};

TEST_F(PickupTest, ProbesLookAroundTheRunnersTile) {
    startOnJewels(false);
    struct Case {
        bool big;
        std::vector<engine::Vec2> probes;
    };
    const Case cases[] = {
        {false, {{11, 9}, {11, 8}, {11, 10}, {10, 9}, {10, 8}, {9, 9}, {9, 8}, {9, 10}}},
        {true, {{11, 9}, {11, 8}, {11, 7}, {11, 6}, {11, 10}, {9, 9}, {9, 8}, {9, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.big ? "big" : "normal");
        runner().setScale(c.big ? 1.5f : 1.0f);
        for (int index = 1; index <= 8; ++index) {
            EXPECT_EQ(p().jewelProbeTile({10.7f, 10}, index), c.probes[static_cast<std::size_t>(index - 1)])
                << index;
        }
        EXPECT_EQ(p().jewelProbeTile({10, 10}, 0), engine::Vec2(0, 0));
        EXPECT_EQ(p().jewelProbeTile({10, 10}, 9), engine::Vec2(0, 0));
    }
}

// One jewel of each known type adds 5 + 1 + 3 = 9 with "jewel2.ogg", "jewel.ogg", "jewel2.ogg"; the
// unknown one is hidden and flashes but adds nothing. A collected tile stays hidden in its segment
// and only there.
TEST_F(PickupTest, TheRunnerPicksUpWhatItRunsThrough) {
    startOnJewels(false);
    engine::TMXTiledMap* first = p().run().segments.front().get();
    engine::TMXTiledMap* second = p().run().segments.back().get();
    // Every pickup flashes; a flash leaves once it has played, so they are counted as they come (and
    // held, so that no later flash can take a finished one's place in memory).
    std::vector<engine::RefPtr<engine::Node>> flashes;
    for (int frame = 0; frame < 60; ++frame) {
        frames(1);
        for (engine::Node* child : first->getChildren()) {
            const bool known = std::any_of(flashes.begin(), flashes.end(),
                                           [child](const auto& flash) { return flash.get() == child; });
            if (child->getLocalZOrder() == 10 && !known) {
                flashes.emplace_back(child);
            }
        }
    }
    EXPECT_EQ(runner().runMoney, 9);
    EXPECT_EQ(effects(), (std::vector<std::string>{"jewel2.ogg", "jewel.ogg", "jewel2.ogg"}));
    for (int column : kJewelColumns) {
        EXPECT_FALSE(jewelShown(first, column, kJewelRow)) << column;
        EXPECT_TRUE(jewelShown(second, column, kJewelRow)) << column;
    }
    EXPECT_TRUE(jewelShown(first, 10, kLineRow));
    EXPECT_EQ(flashes.size(), 4u);
    EXPECT_EQ(p().run().goldLabel->getString(), "0");

    // Probing the same tiles again finds them hidden.
    const std::size_t shown = flashesIn(first);
    p().pickUpJewelsAround({11, 13}, first);
    p().pickUpJewelsAround({15, 13}, first);
    EXPECT_EQ(runner().runMoney, 9);
    EXPECT_EQ(flashesIn(first), shown);
}

// The flash of a pickup stands 10 points under the runner's feet in the segment.
TEST_F(PickupTest, AProbeFindsItsJewelAndFlashes) {
    startOnJewels(false);
    engine::TMXTiledMap* segment = p().run().segments.front().get();
    segment->setPositionX(-100);
    p().pickUpJewelsAround({11, 13}, segment); // probes (12, 12) and (10, 12)
    EXPECT_EQ(runner().runMoney, 6);
    EXPECT_EQ(effects(), (std::vector<std::string>{"jewel.ogg", "jewel2.ogg"}));
    ASSERT_EQ(flashesIn(segment), 2u);
    EXPECT_EQ(segment->getChildren().back()->getPosition(), engine::Vec2(320, 52));

    // Probes past the right edge are skipped; the later ones still collect.
    p().pickUpJewelsAround({24, 6}, segment); // (24, 5) and (23, 5) of the line
    EXPECT_EQ(runner().runMoney, 8);
}

TEST_F(PickupTest, NothingIsPickedUpDuringARescueOrAfterTheRun) {
    for (const bool over : {false, true}) {
        SCOPED_TRACE(over ? "run over" : "reviving");
        engine::Director::shared().reset();
        startOnJewels(false);
        p().runForFixtures().runOver = over;
        p().runForFixtures().reviving = !over;
        p().pickUpJewelsAround({11, 13}, p().run().segments.front().get());
        EXPECT_EQ(runner().runMoney, 0);
        EXPECT_TRUE(jewelShown(p().run().segments.front().get(), 10, kJewelRow));
    }
}

// While the runner flies, a pet draws in every jewel of the segments left of x = 500 whose screen
// x less its lean (100 points over the screen's height) lies between 50 and 500; the coins fly to
// the pet and are gone after 0.3 s. Without a pet the runner picks up only what it touches.
TEST_F(PickupTest, ThePetDrawsJewelsInDuringAFlight) {
    struct Case {
        bool pet;
        int runMoney;
        std::size_t coins;
    };
    for (const Case c : {Case{true, 14 + 9, 14 + 3}, Case{false, 0, 0}}) {
        SCOPED_TRACE(c.pet ? "pet" : "no pet");
        engine::Director::shared().reset();
        startOnJewels(c.pet);
        runner().playJumpAction(runner().getFlyAction());
        frames(1); // the world scrolls 21 points
        EXPECT_EQ(runner().runMoney, c.runMoney);
        EXPECT_EQ(p().run().coinBatch->getChildrenCount(), c.coins);
        if (!c.pet) {
            continue;
        }
        engine::TMXTiledMap* segment = p().run().segments.front().get();
        // Row 5 (y = 288, a lean of 60): columns 5 to 18 at x = 32 × column − 21.
        for (int column = 0; column < 25; ++column) {
            EXPECT_EQ(jewelShown(segment, column, kLineRow), column < 5 || column > 18) << column;
        }
        for (int column : kJewelColumns) {
            EXPECT_FALSE(jewelShown(segment, column, kJewelRow)) << column;
        }
        EXPECT_TRUE(jewelShown(p().run().segments.back().get(), 10, kLineRow)); // its x is 779

        // The first coin drawn is column 5 of the line, placed in the pet's coordinates.
        engine::RefPtr<engine::Node> coin(p().run().coinBatch->getChildren().front());
        const engine::Vec2 pet = runner().petSprite->getPosition();
        EXPECT_EQ(coin->getPosition(), engine::Vec2(160 - 21, 288) - pet);
        frames(19);
        EXPECT_EQ(coin->getParent(), nullptr);
    }
}

// The pet looks at the segments left of x = 500, in child order, and stops at the first one without
// a jewel layer. A segment of jewels at x = 0 gives 23; the same at x = -21 another 23; at x = 520
// nothing, though its left column would lie inside the band.
TEST_F(PickupTest, WhichSegmentsThePetLooksAt) {
    game::SavedState::setBool(game::saved_keys::kIsPetHava, true);
    useTerrainFixtures();
    startStage(0);
    struct Case {
        const char* firstFile;
        float jewelsAtX;
        int runMoney;
    };
    const Case cases[] = {
        {"no_jewel_layer.tmx", -21, 0},
        {"jewels.tmx", -21, 23 + 23},
        {"jewels.tmx", 520, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firstFile) + " then jewels at " + std::to_string(c.jewelsAtX));
        useSegments(c.firstFile);
        game::GamePlayScene& layer = p();
        layer.runForFixtures().mapFiles = {c.firstFile, "jewels.tmx"};
        layer.createTMXTiledMap(1);
        layer.run().segments.back()->setPositionX(c.jewelsAtX);
        runner().runMoney = 0;
        layer.petDrawsInJewels();
        EXPECT_EQ(runner().runMoney, c.runMoney);
    }
}

} // namespace
