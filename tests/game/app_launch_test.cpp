/*
 * Runs the game's launch without a window and checks what it leaves behind: saved values, audio
 * calls, bridge calls and the director's setup. The fixture starts a process over temporary
 * folders but does not launch, because each test must first install the bridge whose isJniMusic
 * answer decides both saved switches. A test then calls launch() and reads the save and the audio
 * recorder. Calling startProcess() again in the middle of a test stands for closing the game and
 * opening it once more over the same save.
 */
#include "app_test_support.h"

#include "game/app/app_delegate.h"
#include "game/core/sound_effect.h"
#include "game/data/saved_state.h"

#include "engine/base/log.h"
#include "engine/platform/platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::AudioCall;
using game::SavedState;

class LaunchTest : public testing::Test {
protected:
    void SetUp() override { startProcess(); }
    void TearDown() override {
        delegate_.reset();
        platform_.stop();
        game_test::leaveNothingBehind();
    }

    // A new process over the same save folder: the engine forgets everything, the store does not.
    void startProcess() {
        // The delegate was built on *platform_, so it goes before the platform stops. On the first
        // call, from SetUp, there is no delegate yet and the reset does nothing.
        delegate_.reset();
        platform_.stop();
        // The recorder is fetched anew for each process, so playedMusic() and the call lists cover
        // the current launch alone.
        audio_ = game_test::startFreshProcess(save_ / "save");
        ASSERT_TRUE(platform_.start());
    }

    // Needs a started platform, since it dereferences platform_. The delegate is kept in the
    // fixture so that it outlives this call and the tests can step frames after it.
    bool launch() {
        delegate_ = std::make_unique<game::AppDelegate>(
            *platform_, game::LaunchSettings{.resourceFolder = res_.path().string()});
        return delegate_->applicationDidFinishLaunching();
    }

    // Keys come in the store's own order, unsorted here, so a test that compares the whole list
    // relies on that order too.
    static std::vector<std::string> storedKeys() {
        std::vector<std::string> keys;
        for (const auto& entry : engine::SavedStore::shared().keys()) {
            keys.push_back(entry.key);
        }
        return keys;
    }

    // Only a PlayMusic call counts; music that was merely preloaded does not.
    bool playedMusic() const {
        const auto& calls = audio_->calls();
        return std::any_of(calls.begin(), calls.end(),
                           [](const AudioCall& call) { return call.kind == AudioCall::Kind::PlayMusic; });
    }

    // Belongs to the fixture and not to a process, so a second startProcess() finds what the first
    // launch saved.
    app_test::TempFolder save_;
    app_test::TempFolder res_;
    engine::RecordingAudio* audio_ = nullptr;
    game_test::HeadlessPlatform platform_;
    std::unique_ptr<game::AppDelegate> delegate_;
};

TEST_F(LaunchTest, FirstLaunchGivesTheGiftTurnsTheSwitchesOnAndRunsTheFirstScene) {
    game::LocalBridge* bridge = app_test::installBridge(true);
    engine::LogCapture log;
    ASSERT_TRUE(launch());

    // Defaults that differ from the written values prove each was written.
    EXPECT_FALSE(SavedState::getBool("firstPlay", true));
    EXPECT_EQ(SavedState::getInt("bolus", -1), 1);
    EXPECT_EQ(SavedState::getInt("defense", -1), 1);
    EXPECT_EQ(SavedState::getInt("moneyCount", -1), 500);
    EXPECT_TRUE(SavedState::getBool("isMusicOn", false));
    EXPECT_TRUE(SavedState::getBool("isSoundOn", false));
    // The whole list is compared, so a launch that stores a seventh key fails here.
    EXPECT_EQ(storedKeys(), (std::vector<std::string>{"bolus", "defense", "firstPlay", "isMusicOn",
                                                      "isSoundOn", "moneyCount"}));
    // One question settles both switches: the music answer is also what isSoundOn follows.
    EXPECT_EQ(bridge->calls(), std::vector<std::string>{"isJniMusic"});

    const engine::Director& director = engine::Director::shared();
    EXPECT_TRUE(director.hasView());
    EXPECT_EQ(director.getDesignSize(), engine::Size(800, 480));
    EXPECT_EQ(director.getFitPolicy(), engine::FitPolicy::ExactFit);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60.0);
    // The scene is looked up after a frame has run, so the check holds even if the director only
    // puts it in place at the next step.
    platform_->stepFrames(1);
    EXPECT_NE(director.getRunningScene(), nullptr);
    EXPECT_EQ(engine::ResourcePaths::shared().searchOrder().back(), res_.path().string());

    // The music, then the fifteen effects in their order.
    std::vector<AudioCall> expected = {{AudioCall::Kind::PreloadMusic, "background.ogg"},
                                       {AudioCall::Kind::PlayMusic, "background.ogg", true}};
    for (const char* effect : {"jewel.ogg", "jewel1.ogg", "jewel2.ogg", "broken.ogg", "buy.ogg",
                               "openBox.ogg", "jump.ogg", "jump2.ogg", "enemyDied.mp3", "hinderHurt.mp3",
                               "addLife.ogg", "bigLoad.ogg", "menu.ogg", "win.ogg", "lose.ogg"}) {
        expected.push_back({AudioCall::Kind::PreloadEffect, effect});
    }
    // Order and number both matter: two music calls and fifteen preloads, seventeen in all, with
    // nothing added by the frame stepped above.
    EXPECT_EQ(audio_->calls(), expected);
    EXPECT_TRUE(log.contains("music on"));
}

TEST_F(LaunchTest, SecondLaunchLeavesTheGiftAloneWhateverTheValues) {
    app_test::installBridge(true);
    ASSERT_TRUE(launch());
    // Each value differs from the gift's 500, 1 and 1, so giving it twice would show. The zero
    // also checks that a used-up bolus is not taken for a first launch.
    SavedState::setInt("moneyCount", 42);
    SavedState::setInt("bolus", 0);
    SavedState::setInt("defense", 7);

    startProcess();
    app_test::installBridge(true);
    ASSERT_TRUE(launch());
    EXPECT_FALSE(SavedState::getBool("firstPlay", true));
    // The fallback is the gift's amount, so a lost key would read 500 and fail just as a repeated
    // gift would.
    EXPECT_EQ(SavedState::getInt("moneyCount", 500), 42);
    EXPECT_EQ(SavedState::getInt("bolus"), 0);
    EXPECT_EQ(SavedState::getInt("defense"), 7);
}

TEST_F(LaunchTest, MusicAnswerFalseSilencesMusicAndEffectsUntilASwitchIsTurnedOn) {
    app_test::installBridge(false);
    engine::LogCapture log;
    ASSERT_TRUE(launch());
    EXPECT_FALSE(SavedState::getBool("isMusicOn", true));
    EXPECT_FALSE(SavedState::getBool("isSoundOn", true));
    EXPECT_FALSE(playedMusic());
    EXPECT_FALSE(log.contains("music on"));

    // The result is dropped on purpose: the call is there so that the checks below start from an
    // empty list.
    audio_->takeEffectsPlayed();
    game::playSoundEffect("jump.ogg");
    EXPECT_TRUE(audio_->takeEffectsPlayed().empty());
    // Writing the saved switch is enough, with no relaunch. The single jump.ogg below also shows
    // that the silenced one was not kept for later.
    SavedState::setBool("isSoundOn", true);
    game::playSoundEffect("jump.ogg");
    EXPECT_EQ(audio_->takeEffectsPlayed(), std::vector<std::string>{"jump.ogg"});

    // The answer is asked at every launch, so the next one may turn both back on.
    startProcess();
    app_test::installBridge(true);
    ASSERT_TRUE(launch());
    // The save still held false from the launch before, so reading true shows that the new answer
    // was written over it.
    EXPECT_TRUE(SavedState::getBool("isMusicOn", false));
    EXPECT_TRUE(SavedState::getBool("isSoundOn", false));
}

// An isJniMusic that nobody answers counts as true, so this launch ends up like one whose bridge
// said yes.
TEST_F(LaunchTest, WithoutABridgeClassTheLaunchGoesOnWithMusicAndSoundOn) {
    // A bridge that has none of the four methods, as a missing class looks from the game.
    game::PlatformBridge::setBackend(std::make_unique<game::LocalBridge>());
    ASSERT_TRUE(launch());
    EXPECT_TRUE(SavedState::getBool("isMusicOn", false));
    EXPECT_TRUE(SavedState::getBool("isSoundOn", false));
    EXPECT_TRUE(playedMusic());
    platform_->stepFrames(1);
    EXPECT_NE(engine::Director::shared().getRunningScene(), nullptr);
}

} // namespace
