// The segment stream: which file comes next, the scroll speed, the distance count, segments coming
// and going, the big board, and segment files that cannot be loaded.

#include "play_test_support.h"

#include "engine/ui/progress_timer.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using play_test::PlayTest;

// The file of the segment appended last.
std::string lastFile(const game::GamePlayScene& play) {
    // Needs at least one segment to have been appended, as lastSegment is followed without a null
    // check.
    return play.run().lastSegment->getTemplate().name();
}

TEST_F(PlayTest, NextSegmentIsRandomUnlessTheRunMustNotMeetAHardStretch) {
    constexpr int kRandom = -1;
    struct Case {
        const char* name;
        std::function<void(game::GamePlayScene&)> arrange;
        // An index into mapFiles; -1 can stand for the random draw because it is never a valid
        // index.
        int expected; // a file index, or kRandom for rand() % mapCount
    };
    // The rows sit on both sides of each limit. In flight, 19.9 percent of power forces file 0
    // while 20 still draws; in big mode, 149 and 1 frames left force file 0 while 150 still draws.
    const Case cases[] = {
        {"plain running", [](game::GamePlayScene&) {}, kRandom},
        {"flight ending",
         [](game::GamePlayScene& p) {
             p.runForFixtures().isFlying = true;
             p.run().powerBar->setPercentage(19.9f);
         },
         0},
        {"flight with power left",
         [](game::GamePlayScene& p) {
             p.runForFixtures().isFlying = true;
             p.run().powerBar->setPercentage(20);
         },
         kRandom},
        {"reviving", [](game::GamePlayScene& p) { p.runForFixtures().reviving = true; }, 0},
        {"tutorial step 1",
         [](game::GamePlayScene& p) {
             p.runForFixtures().tutorialActive = true;
             p.runForFixtures().tutorialStep = 1;
         },
         0},
        {"tutorial step 2",
         [](game::GamePlayScene& p) {
             p.runForFixtures().tutorialActive = true;
             p.runForFixtures().tutorialStep = 2;
         },
         2},
        {"tutorial step 4",
         [](game::GamePlayScene& p) {
             p.runForFixtures().tutorialActive = true;
             p.runForFixtures().tutorialStep = 4;
         },
         2},
        {"big mode ending", [](game::GamePlayScene& p) { p.run().player->bigFrames = 149; }, 0},
        {"big mode's last frame", [](game::GamePlayScene& p) { p.run().player->bigFrames = 1; }, 0},
        {"big mode with time left", [](game::GamePlayScene& p) { p.run().player->bigFrames = 150; }, kRandom},
        {"tutorial wins over reviving",
         [](game::GamePlayScene& p) {
             // Reviving alone would give file 0 and tutorial step 4 alone file 2, so getting 2
             // shows which rule is asked first.
             p.runForFixtures().reviving = true;
             p.runForFixtures().tutorialActive = true;
             p.runForFixtures().tutorialStep = 4;
         },
         2},
    };
    // With a single seed the draw could happen to equal the index a rule forces, and the two
    // outcomes could not be told apart.
    for (unsigned seed = 1; seed <= 3; ++seed) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            // Each row changes the run's state, so each one gets a new scene. Stage 2 has 25
            // files, which gives the draw a wide range.
            engine::Director::shared().reset();
            startStage(2);
            game::GamePlayScene& p = *play();
            c.arrange(p);
            // The first two values of the seed's sequence.
            std::srand(seed);
            // The seed is set after startStage, so random values used while building the scene
            // cannot shift the sequence.
            const int drawn = std::rand() % p.run().mapCount;
            const int second = std::rand();
            // Seeding again rewinds the sequence, so the call under test receives the same first
            // value that gave drawn.
            std::srand(seed);
            // Must be read before the call, which makes lastSegment point at the new segment.
            const float lastX = p.run().lastSegment->getPositionX();
            p.createTMXTiledMap();
            EXPECT_EQ(lastFile(p),
                      p.run().mapFiles[static_cast<std::size_t>(c.expected == kRandom ? drawn : c.expected)]);
            EXPECT_EQ(p.run().lastSegment->getPositionX(), lastX + 800);
            // The draw is made even when a rule overrides it: exactly one value of the sequence is
            // used (the test run set's segments hold no enemies, whose kinds would draw more).
            EXPECT_EQ(std::rand(), second);
        }
    }
}

// Speeds frame by frame: the steps are added in double precision and stored as floats.
float step(float speed, double by) {
    // The tests compare speeds with exact equality over many frames, so the rounding has to match
    // too: adding in float could differ in the last bit and the difference would build up.
    return static_cast<float>(static_cast<double>(speed) + by);
}

TEST_F(PlayTest, ScrollSpeedIsSevenThenEightAndTwentyOneInFlight) {
    startStage(0);
    game::GamePlayScene& p = *play();
    p.scrollWorld();
    EXPECT_EQ(p.run().scrollSpeed, 8.0f);
    p.scrollWorld();
    EXPECT_EQ(p.run().scrollSpeed, 8.0f);

    // Flight has no ramp up: the speed goes from 8 to 21 in one frame.
    p.runForFixtures().isFlying = true;
    p.scrollWorld();
    EXPECT_EQ(p.run().scrollSpeed, 21.0f);
    // After the goal is reached a flight no longer speeds the world up.
    p.runForFixtures().isWon = true;
    p.scrollWorld();
    // Winning does not drop the speed at once. It starts to coast, 21 to 20.7, and the next frame
    // jumps back to 21 once isWon is cleared.
    EXPECT_EQ(p.run().scrollSpeed, step(21, -0.3));
    p.runForFixtures().isWon = false;
    p.scrollWorld();
    EXPECT_EQ(p.run().scrollSpeed, 21.0f);

    // Back on the ground the speed falls by 0.3 a frame, then rests at 8.
    p.runForFixtures().isFlying = false;
    float expected = 21;
    int framesDown = 0;
    while (expected > 8) {
        expected = step(expected, -0.3);
        p.scrollWorld();
        ++framesDown;
        ASSERT_EQ(p.run().scrollSpeed, expected) << "frame " << framesDown;
    }
    // The way down is 13, and 13 / 0.3 is about 43.3, so the 44th step is the first to go below 8,
    // to about 7.8. The frame after the loop lifts it back to exactly 8.
    EXPECT_EQ(framesDown, 44);
    p.scrollWorld();
    EXPECT_EQ(p.run().scrollSpeed, 8.0f);
}

TEST_F(PlayTest, ScrollSpeedRisesWhileRevivingAndWhileBig) {
    struct Case {
        const char* name;
        std::function<void(game::GamePlayScene&)> arrange;
        double rise;
        float top;
    };
    const Case cases[] = {
        {"reviving", [](game::GamePlayScene& p) { p.runForFixtures().reviving = true; }, 0.2, 21},
        {"big", [](game::GamePlayScene& p) { p.run().player->setScale(1.5f); }, 0.1, 14},
        // A big runner that flies is still held to big mode's speed.
        {"big and flying",
         [](game::GamePlayScene& p) {
             // Flying alone would jump straight to 21; with the scale at 1.5 the slow rise towards
             // 14 applies instead.
             p.run().player->setScale(1.5f);
             p.runForFixtures().isFlying = true;
         },
         0.1, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        startStage(0);
        game::GamePlayScene& p = *play();
        p.scrollWorld(); // 7 → 8
        c.arrange(p);
        float expected = 8;
        // The longest climb, 8 to 21 by 0.2, takes about 65 frames, so 200 also cover a long
        // stretch of holding the top speed.
        for (int frame = 0; frame < 200; ++frame) {
            if (expected < c.top) {
                expected = step(expected, c.rise);
            }
            p.scrollWorld();
            ASSERT_EQ(p.run().scrollSpeed, expected) << "frame " << frame;
        }
        EXPECT_GE(p.run().scrollSpeed, c.top);
        // A step is taken whenever the speed is below the top, so rounding can leave it just short
        // and the next step then overshoots, but by less than one rise.
        EXPECT_LT(p.run().scrollSpeed, c.top + c.rise);
    }
}

TEST_F(PlayTest, AfterTheRunIsOverTheWorldCoastsToAStop) {
    startStage(0);
    game::GamePlayScene& p = *play();
    p.scrollWorld();
    // Set after the first scroll, so that the coasting starts from 8 and not from the set-up speed
    // of 7.
    p.runForFixtures().runOver = true;
    float expected = 8;
    int frames = 0;
    while (expected != 0) {
        // A step can end slightly below zero, and the next frame then sets the speed to exactly 0,
        // which is what ends the loop.
        expected = expected > 0 ? step(expected, -0.05) : 0;
        p.scrollWorld();
        ++frames;
        ASSERT_EQ(p.run().scrollSpeed, expected) << "frame " << frames;
        ASSERT_LT(frames, 200);
    }
    // 8 / 0.05 is 160 steps. If rounding leaves a small negative rest, one more frame clears it;
    // if it leaves a small positive one, a further step goes below zero and another clears that,
    // so 162 at most.
    EXPECT_GE(frames, 160);
    EXPECT_LE(frames, 162);
    p.scrollWorld();
    EXPECT_EQ(p.run().scrollSpeed, 0.0f);
}

// The distance grows by the integer part of scrollSpeed / 7 once for every live segment.
TEST_F(PlayTest, DistanceGrowsPerLiveSegment) {
    struct Case {
        const char* name;
        std::function<void(game::GamePlayScene&)> arrange;
        float speed;
        int perSegment;
    };
    // The whole parts are 8 / 7 → 1, 14 / 7 → 2 and 21 / 7 → 3, so with two live segments a frame
    // adds 2, 4 or 6 to the distance.
    const Case cases[] = {
        {"running", [](game::GamePlayScene&) {}, 8, 1},
        {"big",
         [](game::GamePlayScene& p) {
             p.run().player->setScale(1.5f);
             // Starting at big mode's top speed skips the climb from 8, during which the speed
             // check below would fail.
             p.runForFixtures().scrollSpeed = 14;
         },
         14, 2},
        {"flying", [](game::GamePlayScene& p) { p.runForFixtures().isFlying = true; }, 21, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::shared().reset();
        startStage(0);
        game::GamePlayScene& p = *play();
        p.scrollWorld();
        c.arrange(p);
        for (int frame = 0; frame < 40; ++frame) {
            const int before = p.run().player->distance;
            // Both values are taken before the step, so a change in the number of segments during
            // it cannot alter the growth expected of it.
            const std::size_t live = p.run().segments.size();
            p.scrollWorld();
            ASSERT_EQ(p.run().scrollSpeed, c.speed);
            ASSERT_EQ(p.run().player->distance - before, c.perSegment * static_cast<int>(live))
                << "frame " << frame;
        }
    }
}

TEST_F(PlayTest, SegmentsAreAppendedAtTheRightAndDroppedAtTheLeft) {
    startStage(0);
    game::GamePlayScene& p = *play();
    // The speed is 8 from the first frame's scroll on, so the second segment, starting at 800, is
    // below 300 on frame 63.
    frames(62);
    ASSERT_EQ(p.run().segments.size(), 2u);
    // 800 - 62 × 8 = 304, still not below 300; one more frame gives 296 and a third segment is
    // appended.
    EXPECT_EQ(p.run().segments[1]->getPositionX(), 304.0f);
    frames(1);
    ASSERT_EQ(p.run().segments.size(), 3u);
    // The new segment is placed against the last one's position after that frame's scroll, 296 +
    // 800 = 1096, so no gap opens between them.
    EXPECT_EQ(p.run().segments[2]->getPositionX(), 296.0f + 800.0f);
    EXPECT_EQ(p.run().lastSegment, p.run().segments[2].get());
    EXPECT_EQ(p.run().segments[2]->getParent(), &p);

    // The first leaves once its right edge passes x = 0: at −800 it stays, at −808 (frame 101) it goes.
    frames(37);
    ASSERT_EQ(p.run().segments.front()->getPositionX(), -800.0f);
    engine::TMXTiledMap* oldest = p.run().segments.front().get();
    // The extra reference keeps the node alive after the scene lets go of it, so its parent can
    // still be read and its address cannot be reused by a new segment. The release below must come
    // after the last use.
    oldest->retain();
    frames(1);
    EXPECT_EQ(oldest->getParent(), nullptr);
    EXPECT_NE(p.run().segments.front().get(), oldest);
    // This was the second segment: 800 - 101 × 8 = -8.
    EXPECT_EQ(p.run().segments.front()->getPositionX(), -8.0f);
    oldest->release();

    // The scene's children and the segments list must agree: a segment dropped from one but left
    // in the other would make the counts differ.
    int tagged = 0;
    for (engine::Node* child : p.getChildren()) {
        tagged += child->getTag() == game::kSegmentTag ? 1 : 0;
    }
    EXPECT_EQ(tagged, static_cast<int>(p.run().segments.size()));
}

TEST_F(PlayTest, BigBoardShowsOnEverySegmentAndBlinksInTheLastHundredFrames) {
    struct Case {
        float scale;
        int bigFrames;
        bool visible;
    };
    // From 100 frames up the board is steady. Below that it changes every five: 99 and 95 show it,
    // 94 and 90 hide it, 89 shows it again. A scale of 1.49 is already too small to count as big.
    const Case cases[] = {
        {1.5f, 300, true}, {1.5f, 100, true}, {1.5f, 99, true}, {1.5f, 95, true},   {1.5f, 94, false},
        {1.5f, 90, false}, {1.5f, 89, true},  {1.5f, 0, false}, {1.0f, 300, false}, {1.49f, 300, false},
    };
    startStage(0);
    game::GamePlayScene& p = *play();
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", bigFrames " + std::to_string(c.bigFrames));
        // Each row first makes the runner fully big, so the boards exist even for rows that then
        // expect them hidden.
        p.run().player->setScale(1.5f);
        p.run().player->bigFrames = 300;
        p.scrollWorld(); // every live segment has its board now
        p.run().player->setScale(c.scale);
        p.run().player->bigFrames = c.bigFrames;
        p.scrollWorld();
        for (const auto& segment : p.run().segments) {
            engine::Node* board = segment->getChildByTag(game::kBigBoardTag);
            // A board that is not showing stays attached to its segment and is merely invisible,
            // so it must be found in every row.
            ASSERT_NE(board, nullptr);
            EXPECT_EQ(board->isVisible(), c.visible);
            EXPECT_EQ(board->getPosition(), engine::Vec2(0, 123));
            EXPECT_EQ(board->getLocalZOrder(), 20);
            // The same segments are scrolled again and again here, so a board added on each frame
            // instead of reused would be counted.
            int boards = 0;
            for (engine::Node* child : segment->getChildren()) {
                boards += child->getTag() == game::kBigBoardTag ? 1 : 0;
            }
            EXPECT_EQ(boards, 1);
        }
    }
}

TEST_F(PlayTest, EnemyObjectsOfASegmentBecomeEnemiesOfARandomKind) {
    // The folder must be in front before startStage, because the first two segments are loaded
    // while the scene is built.
    useResources({"enemies"});
    std::srand(7);
    startStage(0);
    game::GamePlayScene& p = *play();
    const engine::Vec2 places[] = {{96, 64}, {480, 200}};
    for (const auto& segment : p.run().segments) {
        std::vector<engine::Node*> enemies;
        for (engine::Node* child : segment->getChildren()) {
            // The kind is random, so any of the three tags 50 to 52 is accepted; position and z
            // order must hold whichever was drawn.
            if (child->getTag() >= 50 && child->getTag() <= 52) {
                enemies.push_back(child);
            }
        }
        // Guards the indexing below, which also relies on the enemies being added in the order of
        // places.
        ASSERT_EQ(enemies.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(enemies[i]->getPosition(), places[i]);
            EXPECT_EQ(enemies[i]->getLocalZOrder(), 50);
        }
    }
}

TEST_F(PlayTest, SegmentThatCannotBeLoadedLeavesAnEmptyStretchInItsPlace) {
    useResources({"broken"});
    engine::LogCapture log;
    startStage(0);
    game::GamePlayScene& p = *play();
    ASSERT_EQ(p.run().segments.size(), 2u);
    int named = 0;
    for (const std::string& line : log.lines()) {
        named += line.find("s_1.tmx") != std::string::npos ? 1 : 0;
    }
    // Two segments use the bad file but it is named in the log once, so the failure is reported
    // per file and not per segment.
    EXPECT_EQ(named, 1);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(p.run().segments[i]->getTemplate().name(), "s_1.tmx");
        EXPECT_EQ(p.run().segments[i]->getLayer("hinder"), nullptr);
        // The empty stretch keeps the full 800 by 480 size and its file's name; only the content,
        // such as the hinder layer, is absent.
        EXPECT_EQ(p.run().segments[i]->getContentSize(), engine::Size(800, 480));
        EXPECT_EQ(p.run().segments[i]->getPositionX(), 800.0f * static_cast<float>(i));
    }

    // A missing file likewise, and the stream goes on from it.
    log.clear();
    // Only the list entry is changed; passing 3 below then asks for that file directly instead of
    // letting the stream choose.
    p.runForFixtures().mapFiles[3] = "no_such_segment.tmx";
    p.createTMXTiledMap(3);
    ASSERT_EQ(p.run().segments.size(), 3u);
    EXPECT_EQ(lastFile(p), "no_such_segment.tmx");
    // Two unloadable segments at 0 and 800 put the third at 1600, so a failed load takes up as
    // much room as a good one.
    EXPECT_EQ(p.run().lastSegment->getPositionX(), 1600.0f);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines().front().find("no_such_segment.tmx"), std::string::npos);
    // Runs on across the empty stretches; the stream must go on replacing the segments it drops,
    // so at least two remain.
    frames(200);
    EXPECT_GE(p.run().segments.size(), 2u);
}

} // namespace
