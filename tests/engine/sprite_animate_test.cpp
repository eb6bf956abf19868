/*
 * Plays animations on one sprite by driving the shared action manager in fixed steps of a sixtieth
 * of a second, then compares which pictures were on show. The set-up loads a sheet whose three
 * frames feed the animations, and puts the sprite in a running state so that its actions advance.
 * The play helper steps the manager and notes a frame name after each step, which turns timing
 * into a list of words. The manager and the caches are shared by the whole process, so the
 * tear-down has to empty them.
 */
#include "engine/action/action_manager.h"
#include "engine/action/repeat.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/sprite/animate.h"
#include "engine/sprite/animation.h"
#include "engine/sprite/animation_cache.h"
#include "engine/sprite/sprite.h"
#include "engine/sprite/sprite_frame_cache.h"
#include "sprite_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SpriteAnimateTest : public testing::SpriteFixture {
protected:
    void SetUp() override {
        // The base set-up clears the caches and sets the search path, so it has to run before the
        // sheet is loaded: the other way round, the frames would be wiped again.
        testing::SpriteFixture::SetUp();
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("format2.plist"));
        sprite = RefPtr<Sprite>(Sprite::create());
        // Actions of a node outside the running tree wait; this one plays at once.
        sprite->onEnter();
    }
    void TearDown() override {
        sprite->onExit();
        sprite->cleanup();
        ActionManager::shared().removeAllActions();
        // The sprite lets go of its frame and texture before the base tear-down empties the caches
        // they came from.
        sprite.reset();
        // The base fixture clears only frames and textures; animations stored by name would
        // otherwise reach the next test.
        AnimationCache::shared().removeAllAnimations();
        testing::SpriteFixture::TearDown();
    }

    static Animation* threeFrames(float delay, unsigned loops = 1) {
        SpriteFrameCache& cache = SpriteFrameCache::shared();
        return Animation::createWithSpriteFrames({cache.getSpriteFrameByName("plain"),
                                                  cache.getSpriteFrameByName("turned"),
                                                  cache.getSpriteFrameByName("trimmed")},
                                                 delay, loops);
    }

    // The name of the frame shown after each of `frames` engine frames.
    std::vector<std::string> play(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            // The update comes before the note, so entry 0 is what the action's frame 0 shows, at
            // elapsed time zero.
            ActionManager::shared().update(kFrame);
            shown.push_back(nameOf(sprite->getSpriteFrame()));
        }
        return shown;
    }

    static std::string nameOf(const SpriteFrame* frame) {
        for (const char* name : {"plain", "turned", "trimmed"}) {
            // Frames are told apart by address, not by content: an equal frame made separately
            // would come out as "other".
            if (SpriteFrameCache::shared().getSpriteFrameByName(name) == frame) {
                return name;
            }
        }
        return frame == nullptr ? "none" : "other";
    }

    RefPtr<Sprite> sprite;
};

using Frames = std::vector<std::string>;
// One pass at 0.05 s a picture: engine frames 0 to 2, 3 to 5 and 6 to 8.
const Frames kPlainTurnedTrimmed3 = {"plain",  "plain",   "plain",   "turned", "turned",
                                     "turned", "trimmed", "trimmed", "trimmed"};

TEST_F(SpriteAnimateTest, OnceShowsEachFrameForItsDelayThenKeepsTheLast) {
    // 0.05 s a frame is three engine frames; the action ends on its frame 9.
    Animate* animate = Animate::create(threeFrames(0.05f));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.15f);
    sprite->runAction(animate);
    Frames expected = kPlainTurnedTrimmed3;
    // Entry 9 is the step on which the action ends; entries 10 and 11 come after it, with no
    // action left to change the picture.
    expected.insert(expected.end(), {"trimmed", "trimmed", "trimmed"});
    EXPECT_EQ(play(12), expected);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // The size is that of the untrimmed original, though the trimmed square itself is smaller.
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
}

TEST_F(SpriteAnimateTest, RepeatedForeverItStartsOverOnTheFrameItEnds) {
    sprite->runAction(RepeatForever::create(Animate::create(threeFrames(0.05f))));
    Frames expected = kPlainTurnedTrimmed3;
    // Entries 0 to 8 are the first pass and 9 to 17 the second; entry 18 opens the third. An extra
    // "trimmed" at a seam would mean that a step was lost on restarting.
    expected.insert(expected.end(), kPlainTurnedTrimmed3.begin(), kPlainTurnedTrimmed3.end());
    expected.push_back("plain");
    EXPECT_EQ(play(19), expected);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(SpriteAnimateTest, ReversedThenForwardInOneSequence) {
    // As an attack plays its frames forward, then the same frames back.
    Animate* forward = Animate::create(threeFrames(1.0f / 60.0f));
    sprite->runAction(Sequence::create(forward, forward->reverse()));
    // The middle "trimmed" appears twice because the reversed action begins with it on the step
    // that ends the forward one. The last "plain" is the picture left after the sequence is over.
    EXPECT_EQ(play(7), (Frames{"plain", "turned", "trimmed", "trimmed", "turned", "plain", "plain"}));
}

TEST_F(SpriteAnimateTest, LoopsRepeatTheFramesWithinOneAction) {
    Animate* animate = Animate::create(threeFrames(1.0f / 60.0f, 2));
    // Three pictures, two loops, a sixtieth of a second each: 6 / 60 = 0.1 s.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.1f);
    sprite->runAction(animate);
    EXPECT_EQ(play(7), (Frames{"plain", "turned", "trimmed", "plain", "turned", "trimmed", "trimmed"}));
}

TEST_F(SpriteAnimateTest, AnAnimationOfWholeImageFiles) {
    // As a box opens: two image files, one rectangle each, two seconds per frame.
    Animation* animation = Animation::create();
    ASSERT_TRUE(animation->addSpriteFrameWithFile("box.png", Rect(0, 0, 10, 8)));
    ASSERT_TRUE(animation->addSpriteFrameWithFile("box_open.png", Rect(0, 0, 10, 8)));
    {
        LogCapture log;
        EXPECT_FALSE(animation->addSpriteFrameWithFile("no_such_box.png"));
        // One pixel wider than the rectangle accepted above, so it passes the picture's edge. Each
        // of the two refusals logs one line and adds no frame.
        EXPECT_FALSE(animation->addSpriteFrameWithFile("box.png", Rect(0, 0, 11, 8)));
        EXPECT_EQ(log.lines().size(), 2u);
    }
    animation->setDelayPerUnit(2.0f);
    ASSERT_EQ(animation->frameCount(), 2u);
    sprite->runAction(Animate::create(animation));
    Texture2D* box = TextureCache::shared().getTextureForKey("box.png");
    Texture2D* open = TextureCache::shared().getTextureForKey("box_open.png");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(open, nullptr);
    // Two seconds are 120 engine frames, numbered 0 to 119, the last at 119 / 60 s, just short of
    // the change. The next step reaches 2 s and shows the second picture.
    play(120);
    EXPECT_EQ(sprite->getTexture(), box);
    play(1);
    EXPECT_EQ(sprite->getTexture(), open);
    EXPECT_EQ(sprite->getContentSize(), Size(10, 8));
}

TEST_F(SpriteAnimateTest, RestoringTheOriginalFrameWhenAskedAndMissingFramesLeftOut) {
    SpriteFrame* original = SpriteFrameCache::shared().getSpriteFrameByName("turned");
    sprite->setSpriteFrame(original);
    LogCapture log;
    Animation* animation = Animation::createWithSpriteFrames(
        {SpriteFrameCache::shared().getSpriteFrameByName("plain"), nullptr}, 1.0f / 60.0f);
    EXPECT_EQ(animation->frameCount(), 1u);
    EXPECT_FALSE(log.lines().empty());
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    EXPECT_EQ(play(1), Frames{"plain"});
    // The single picture lasts one engine frame, so the second step ends the action and puts back
    // the frame the sprite had before.
    play(1);
    EXPECT_TRUE(sprite->isFrameDisplayed(original));
}

TEST_F(SpriteAnimateTest, ATargetThatIsNotASpriteIsLeftAlone) {
    RefPtr<Node> node(Node::create());
    node->onEnter();
    LogCapture log;
    node->runAction(Animate::create(threeFrames(0.05f)));
    // Checked before any update: the complaint comes from starting the action, not from stepping
    // it.
    EXPECT_TRUE(log.contains("not a sprite"));
    ActionManager::shared().update(kFrame);
    // The fixture looks after its own sprite only, so this node is taken out and cleaned up here.
    node->onExit();
    node->cleanup();
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(SpriteAnimateTest, TheAnimationCacheSharesAnimationsByName) {
    Animation* fire = threeFrames(0.05f);
    AnimationCache::shared().addAnimation(fire, "fire");
    EXPECT_EQ(AnimationCache::shared().getAnimation("fire"), fire);
    EXPECT_EQ(AnimationCache::shared().getAnimation("smoke"), nullptr);
    AnimationCache::shared().removeAnimation("fire");
    EXPECT_EQ(AnimationCache::shared().getAnimation("fire"), nullptr);
}

} // namespace
} // namespace engine
