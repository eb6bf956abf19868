/*
 * Checks the audio backends that make no sound, and the slot that holds the backend in use. The
 * recording backend keeps calls in order, derives the music state from them and hands each played
 * effect to a reader once. Its history is bounded, so a reader has to collect effects before the
 * bound pushes them out; what it misses is counted. The silent backend is checked for the music
 * state alone. Replacing the shared backend passes ownership both ways, so a test that installs
 * its own has to put the previous one back.
 */
#include "engine/audio/recording_audio.h"
#include "engine/audio/silent_audio.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

using Kind = AudioCall::Kind;

TEST(RecordingAudioTest, RemembersEveryCallInOrder) {
    RecordingAudio audio;
    audio.preloadBackgroundMusic("background.ogg");
    audio.preloadEffect("jump.ogg");
    audio.playBackgroundMusic("background.ogg", true);
    audio.playEffect("jump.ogg");
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.stopBackgroundMusic();
    // Pause, resume and stop carry no file name, and the loop flag is set only where the music was
    // asked to loop; describe turns that flag into a trailing word.
    const std::vector<AudioCall> expected = {
        {Kind::PreloadMusic, "background.ogg"},
        {Kind::PreloadEffect, "jump.ogg"},
        {Kind::PlayMusic, "background.ogg", true},
        {Kind::PlayEffect, "jump.ogg"},
        {Kind::PauseMusic, ""},
        {Kind::ResumeMusic, ""},
        {Kind::StopMusic, ""},
    };
    EXPECT_EQ(audio.calls(), expected);
    EXPECT_EQ(describe(audio.calls()[2]), "playMusic background.ogg loop");
    EXPECT_EQ(describe(audio.calls()[3]), "playEffect jump.ogg");
}

// The state follows what a player would do and not merely the last call: pausing counts only while
// music is playing and resuming only while it is paused. Stopping also forgets the file, so a
// later resume has nothing to go back to.
TEST(RecordingAudioTest, TracksTheMusicStateTheCallsImply) {
    RecordingAudio audio;
    EXPECT_EQ(audio.musicState().state, MusicState::Stopped);
    audio.pauseBackgroundMusic(); // nothing to pause
    EXPECT_EQ(audio.musicState().state, MusicState::Stopped);
    audio.playBackgroundMusic("background.ogg");
    EXPECT_EQ(audio.musicState().state, MusicState::Playing);
    EXPECT_EQ(audio.musicState().file, "background.ogg");
    audio.pauseBackgroundMusic();
    EXPECT_EQ(audio.musicState().state, MusicState::Paused);
    audio.resumeBackgroundMusic();
    EXPECT_EQ(audio.musicState().state, MusicState::Playing);
    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.musicState().state, MusicState::Stopped);
    EXPECT_EQ(audio.musicState().file, "");
    audio.resumeBackgroundMusic(); // a stopped music does not resume
    EXPECT_EQ(audio.musicState().state, MusicState::Stopped);
}

TEST(RecordingAudioTest, HandsOutTheEffectsPlayedSinceTheLastRead) {
    RecordingAudio audio;
    audio.playEffect("jewel.ogg");
    audio.playBackgroundMusic("background.ogg");
    audio.playEffect("jewel.ogg");
    // Repeated effects are kept as separate entries, and the music started between them is passed
    // over. Reading moves a mark forward, so the next read is empty until another effect plays.
    EXPECT_EQ(audio.takeEffectsPlayed(), (std::vector<std::string>{"jewel.ogg", "jewel.ogg"}));
    EXPECT_TRUE(audio.takeEffectsPlayed().empty());
    audio.playEffect("win.ogg");
    EXPECT_EQ(audio.takeEffectsPlayed(), (std::vector<std::string>{"win.ogg"}));
    // Clearing has to reset the reading mark together with the history; a mark left at its old
    // place would hide the next effect.
    audio.clear();
    EXPECT_TRUE(audio.calls().empty());
    audio.playEffect("lose.ogg");
    EXPECT_EQ(audio.takeEffectsPlayed(), (std::vector<std::string>{"lose.ogg"}));
}

// A headless run of an hour plays tens of thousands of effects; the recording keeps only a bounded
// history, and a reader that takes the effects now and then never misses one.
TEST(RecordingAudioTest, KeepsABoundedHistoryAndLosesNothingAReaderTakesInTime) {
    RecordingAudio audio;
    audio.playBackgroundMusic("background.ogg");
    std::size_t taken = 0;
    std::size_t largest = 0;
    // Twenty times the limit makes the history overflow again and again, not just once.
    const std::size_t played = RecordingAudio::kHistoryLimit * 20;
    for (std::size_t i = 0; i < played; ++i) {
        audio.playEffect(i % 2 == 0 ? "jewel.ogg" : "jump.ogg");
        largest = std::max(largest, audio.calls().size());
        // Reads after every hundredth effect. At i = 99 the batch covers 0 to 99, so its first
        // effect has index i − 99 = 0, an even number and therefore the jewel sound.
        if (i % 100 == 99) {
            std::vector<std::string> effects = audio.takeEffectsPlayed();
            ASSERT_EQ(effects.size(), 100u);
            EXPECT_EQ(effects.front(), (i - 99) % 2 == 0 ? "jewel.ogg" : "jump.ogg");
            taken += effects.size();
        }
    }
    // Collects what was played after the last full hundred, so the total is right whatever the
    // limit is.
    taken += audio.takeEffectsPlayed().size();
    EXPECT_EQ(taken, played);
    EXPECT_LE(largest, RecordingAudio::kHistoryLimit);
    EXPECT_EQ(audio.droppedUnread(), 0u);
    // The newest calls are the ones kept, and the music state outlives the calls that set it.
    EXPECT_EQ(describe(audio.calls().back()), "playEffect jump.ogg");
    // The music was started before all the effects, so its call has long since left the history;
    // the state must be stored apart from it.
    EXPECT_EQ(audio.musicState().file, "background.ogg");
}

TEST(RecordingAudioTest, SaysHowManyUnreadCallsTheBoundDropped) {
    RecordingAudio audio;
    for (std::size_t i = 0; i < RecordingAudio::kHistoryLimit + 10; ++i) {
        audio.playEffect("jewel.ogg");
    }
    EXPECT_LE(audio.calls().size(), RecordingAudio::kHistoryLimit);
    // Dropped and still readable effects must add up to all that were played. The split is left
    // open, because the history may discard several old calls at once when it reaches its limit.
    EXPECT_EQ(audio.droppedUnread() + audio.takeEffectsPlayed().size(), RecordingAudio::kHistoryLimit + 10);
}

// The effect played during the pause must leave the music state alone.
TEST(SilentAudioTest, KeepsTheMusicStateAndNothingElse) {
    SilentAudio audio;
    audio.playBackgroundMusic("background.ogg");
    audio.pauseBackgroundMusic();
    audio.playEffect("jewel.ogg");
    EXPECT_EQ(audio.musicState().state, MusicState::Paused);
    audio.resumeBackgroundMusic();
    EXPECT_EQ(audio.musicState().state, MusicState::Playing);
    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.musicState().state, MusicState::Stopped);
    EXPECT_EQ(audio.musicState().file, "");
}

TEST(AudioEngineTest, TheSharedBackendCanBeReplacedAndRestored) {
    auto recording = std::make_unique<RecordingAudio>();
    // Taken before the move because the unique_ptr is empty afterwards. The object itself lives
    // on, owned first by the shared slot and then by mineAgain.
    RecordingAudio* mine = recording.get();
    auto previous = AudioEngine::setShared(std::move(recording));
    AudioEngine::shared().playEffect("menu.ogg");
    EXPECT_EQ(mine->takeEffectsPlayed(), (std::vector<std::string>{"menu.ogg"}));
    const auto mineAgain = AudioEngine::setShared(std::move(previous));
    EXPECT_EQ(mineAgain.get(), mine);
}

} // namespace
} // namespace engine
