#include "engine/audio/sdl_mixer_audio.h"
#include "engine/base/log.h"
#include "engine/io/resource_paths.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Sets an environment variable for the life of a test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string at once, because the pointer from getenv may no
        // longer be valid after setenv.
        if (const char* old = std::getenv(name)) {
            old_ = old;
            hadOld_ = true;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was unset before is removed again and not left behind as an empty one.
        // Nested scopes unwind in reverse, so an override inside a test gives way to the fixture's
        // value first.
        if (hadOld_) {
            ::setenv(name_, old_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

// The driver is a member, so it is set before SetUp runs and restored only after TearDown, when a
// backend local to the test body is already gone.
class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResourcePaths::shared().reset();
        ResourcePaths::shared().addSearchPath(JADE_FIXTURES_DIR "/audio");
    }
    void TearDown() override { ResourcePaths::shared().reset(); }

    // The dummy driver plays into nothing, so these tests need no sound card.
    ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(SdlMixerAudioTest, PlaysOggAndMp3EffectsOnce) {
    LogCapture log;
    SdlMixerAudio audio;
    ASSERT_FALSE(audio.isSilent());
    audio.preloadEffect("tone.ogg");
    audio.playEffect("tone.ogg");
    audio.playEffect("tone.mp3");
    // Both one-second tones are still sounding right after they were started.
    EXPECT_EQ(audio.effectsSounding(), 2u);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

TEST_F(SdlMixerAudioTest, MusicPlaysPausesResumesAndStops) {
    SdlMixerAudio audio;
    ASSERT_FALSE(audio.isSilent());
    audio.preloadBackgroundMusic("tone.ogg");
    audio.playBackgroundMusic("tone.ogg", true);
    EXPECT_EQ(audio.musicState().state, MusicState::Playing);
    EXPECT_EQ(audio.musicState().file, "tone.ogg");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.pauseBackgroundMusic();
    EXPECT_EQ(audio.musicState().state, MusicState::Paused);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resumeBackgroundMusic();
    EXPECT_EQ(audio.musicState().state, MusicState::Playing);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    // Starts a second piece while the first is still playing, without a stop in between; the new
    // file has to replace the old one.
    audio.playBackgroundMusic("tone.mp3", false);
    EXPECT_EQ(audio.musicState().file, "tone.mp3");
    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.musicState().state, MusicState::Stopped);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlMixerAudioTest, MissingOrUndecodableSoundsPlayNothingAndAreReportedOncePerFile) {
    LogCapture log;
    SdlMixerAudio audio;
    ASSERT_FALSE(audio.isSilent());
    for (int i = 0; i < 3; ++i) {
        audio.playEffect("missing.ogg");
        audio.playEffect("undecodable.ogg");
    }
    audio.playBackgroundMusic("gone.ogg");
    audio.playBackgroundMusic("gone.ogg");
    EXPECT_EQ(audio.effectsSounding(), 0u);
    EXPECT_EQ(audio.musicState().state, MusicState::Stopped);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].find("missing.ogg"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("undecodable.ogg"), std::string::npos);
    EXPECT_NE(log.lines()[2].find("gone.ogg"), std::string::npos);
}

// An effect is decoded whole and kept, so one far longer than any effect (a modder's ten-minute
// OGG, three minutes of MP3: small files that decode to a hundred megabytes) is refused by its
// length, read before it is decoded, with one line naming it.
TEST_F(SdlMixerAudioTest, AnEffectLongerThanAnyEffectIsRefusedBeforeItIsDecoded) {
    LogCapture log;
    SdlMixerAudio audio;
    ASSERT_FALSE(audio.isSilent());
    for (const char* file : {"long_silence.ogg", "long_silence.mp3"}) {
        SCOPED_TRACE(file);
        log.clear();
        audio.preloadEffect(file);
        audio.playEffect(file);
        EXPECT_EQ(audio.effectsSounding(), 0u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find("longer than"), std::string::npos) << log.lines()[0];
        EXPECT_LT(audio.decodedEffectBytes(), 1024u * 1024u) << "it was decoded all the same";
    }
    log.clear();
    audio.playEffect("tone.ogg");
    EXPECT_EQ(audio.effectsSounding(), 1u) << "a real effect still plays";
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SdlMixerAudioTest, MusicStreamsHoweverLongItIs) {
    LogCapture log;
    SdlMixerAudio audio;
    ASSERT_FALSE(audio.isSilent());
    audio.playBackgroundMusic("long_silence.ogg");
    EXPECT_EQ(audio.musicState().state, MusicState::Playing);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SdlMixerAudioTest, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    // Overrides the fixture's driver until the end of this test.
    ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    SdlMixerAudio audio;
    EXPECT_TRUE(audio.isSilent());
    audio.preloadEffect("tone.ogg");
    audio.playEffect("tone.ogg");
    audio.playBackgroundMusic("tone.ogg");
    // The state still follows the calls without a device, so code that asks for it behaves as it
    // does with sound.
    EXPECT_EQ(audio.musicState().state, MusicState::Playing);
    audio.pauseBackgroundMusic();
    EXPECT_EQ(audio.musicState().state, MusicState::Paused);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("silent"), std::string::npos) << log.lines()[0];
}

// ALSA writes its own lines straight to stderr when no device opens; they become debug lines, and the
// console keeps the one line that says the game runs silent.
TEST_F(SdlMixerAudioTest, AMissingAlsaDeviceLeavesOneLineAndNoAlsaChatterOnTheConsole) {
    ScopedEnv alsa("SDL_AUDIODRIVER", "alsa");
    // Names a sound card number that a machine is not expected to have, so that opening the device
    // fails.
    ScopedEnv noCard("AUDIODEV", "hw:77,0");
    LogCapture log;
    ::testing::internal::CaptureStderr();
    {
        // The inner block destroys the backend before the captured output is read, so anything
        // written while it closes is checked too.
        SdlMixerAudio audio;
        EXPECT_TRUE(audio.isSilent());
    }
    const std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.find("ALSA lib"), std::string::npos) << console;
    std::vector<std::string> said;
    for (const std::string& line : log.lines()) {
        // Skips lines that begin with the ALSA prefix, since they may appear in the log as debug
        // lines; what remains is what the game itself said.
        if (line.rfind("ALSA lib", 0) != 0) {
            said.push_back(line);
        }
    }
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("the game runs silent"), std::string::npos) << said[0];
}

} // namespace
} // namespace engine

namespace engine {
namespace {

// The player's volumes reach the mixer, whether they were set before the device opened or after.
TEST_F(SdlMixerAudioTest, ThePlayersVolumesScaleMusicAndEffects) {
    AudioEngine::setVolumes(50, 25);
    {
        SdlMixerAudio audio;
        ASSERT_FALSE(audio.isSilent());
        EXPECT_EQ(Mix_VolumeMusic(-1), 64);
        EXPECT_DOUBLE_EQ(audio.effectsGain(), 0.25);
    }
    auto installed = std::make_unique<SdlMixerAudio>();
    const SdlMixerAudio& shown = *installed;
    AudioEngine::setShared(std::move(installed));
    AudioEngine::setVolumes(0, 120);
    EXPECT_EQ(AudioEngine::effectsVolume(), 100) << "kept within 0 … 100";
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_DOUBLE_EQ(shown.effectsGain(), 1.0);
    AudioEngine::setShared(nullptr);
    AudioEngine::setVolumes(100, 100);
}

} // namespace
} // namespace engine
