#include "engine/audio/recording_audio.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(audio.takeEffectsPlayed(), (std::vector<std::string>{"jewel.ogg", "jewel.ogg"}));
    EXPECT_TRUE(audio.takeEffectsPlayed().empty());
    audio.playEffect("win.ogg");
    EXPECT_EQ(audio.takeEffectsPlayed(), (std::vector<std::string>{"win.ogg"}));
    audio.clear();
    EXPECT_TRUE(audio.calls().empty());
    audio.playEffect("lose.ogg");
    EXPECT_EQ(audio.takeEffectsPlayed(), (std::vector<std::string>{"lose.ogg"}));
}

TEST(AudioEngineTest, TheSharedBackendCanBeReplacedAndRestored) {
    auto recording = std::make_unique<RecordingAudio>();
    RecordingAudio* mine = recording.get();
    auto previous = AudioEngine::setShared(std::move(recording));
    AudioEngine::shared().playEffect("menu.ogg");
    EXPECT_EQ(mine->takeEffectsPlayed(), (std::vector<std::string>{"menu.ogg"}));
    const auto mineAgain = AudioEngine::setShared(std::move(previous));
    EXPECT_EQ(mineAgain.get(), mine);
}

} // namespace
} // namespace engine
