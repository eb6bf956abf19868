// The sound of a run as the player hears it: a 12-second run of the shipped game played by the bot,
// its effects rendered through the mix the desktop plays them with, over the music at full volume and
// with no music, never reaches full scale.

#include "game/app/script/script_driver.h"

#include "engine/audio/effect_mix.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kFramesPerSecond = 60;
constexpr int kRunFrames = 12 * kFramesPerSecond;
constexpr std::size_t kSamplesPerFrame = kFrequency / kFramesPerSecond * kChannels;

// The effects each frame of the run started, in order: a dump after every frame names them.
std::vector<std::vector<std::string>> effectsOfARun() {
    std::string script =
        "seed 5\nset isGuide bool false\nset bolus int 3\nset defense int 3\nstage 3\nautoplay on\n";
    for (int frame = 0; frame < kRunFrames; ++frame) {
        script += "frames 1\ndump\n";
    }
    game::ScriptSettings settings;
    settings.resourceFolder = JADE_RES_DIR;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(game::runScript(script, settings, out, err), game::kScriptOk) << err.str();
    std::vector<std::vector<std::string>> effects;
    std::istringstream dumps(out.str());
    const std::regex soundList("\"sounds\":\\[([^\\]]*)\\]");
    const std::regex name("\"([^\"]+)\"");
    for (std::string dump; std::getline(dumps, dump);) {
        std::smatch list;
        std::vector<std::string> started;
        if (std::regex_search(dump, list, soundList)) {
            const std::string names = list[1].str();
            for (auto it = std::sregex_iterator(names.begin(), names.end(), name);
                 it != std::sregex_iterator(); ++it) {
                started.push_back((*it)[1].str());
            }
        }
        effects.push_back(std::move(started));
    }
    return effects;
}

// The shipped sounds decoded as the desktop's device plays them (16-bit stereo at 44.1 kHz).
class RunSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dummy driver plays into nothing: the test needs no sound card, and reads the samples.
        ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, 1024), 0) << Mix_GetError();
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        ASSERT_EQ(frequency, kFrequency);
        ASSERT_EQ(channels, kChannels);
        Mix_Pause(-1);
    }
    void TearDown() override {
        for (auto& [file, chunk] : decoded_) {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const Mix_Chunk& sound(const std::string& file) {
        Mix_Chunk*& chunk = decoded_[file];
        if (chunk == nullptr) {
            chunk = Mix_LoadWAV((std::string(JADE_RES_DIR) + "/" + file).c_str());
        }
        EXPECT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        return *chunk;
    }
    static const std::int16_t* samplesOf(const Mix_Chunk& chunk) {
        return reinterpret_cast<const std::int16_t*>(chunk.abuf);
    }
    static std::size_t countOf(const Mix_Chunk& chunk) { return chunk.alen / sizeof(std::int16_t); }

    // The music under the run at `percent` of its volume, looped over the run's length.
    std::vector<std::int16_t> music(int percent) {
        std::vector<std::int16_t> stream(kSamplesPerFrame * kRunFrames, 0);
        const Mix_Chunk& tune = sound("background.ogg");
        for (std::size_t i = 0; i < stream.size() && countOf(tune) > 0; ++i) {
            stream[i] = static_cast<std::int16_t>(samplesOf(tune)[i % countOf(tune)] * percent / 100);
        }
        return stream;
    }

    // The run's effects mixed over `stream` frame by frame, as the device's stream meets them.
    void renderThroughTheGamesMix(const std::vector<std::vector<std::string>>& effects,
                                  std::vector<std::int16_t>& stream) {
        engine::EffectMix mix(kChannels, kFrequency);
        for (std::size_t frame = 0; frame < effects.size(); ++frame) {
            for (const std::string& file : effects[frame]) {
                const Mix_Chunk& chunk = sound(file);
                mix.start(samplesOf(chunk), countOf(chunk));
            }
            mix.mixInto(stream.data() + frame * kSamplesPerFrame, kSamplesPerFrame);
        }
    }

    // The same effects simply added up and cut at full scale, as a mixer without headroom does.
    void renderAsAPlainSum(const std::vector<std::vector<std::string>>& effects,
                           std::vector<std::int16_t>& stream) {
        for (std::size_t frame = 0; frame < effects.size(); ++frame) {
            for (const std::string& file : effects[frame]) {
                const Mix_Chunk& chunk = sound(file);
                const std::size_t first = frame * kSamplesPerFrame;
                for (std::size_t i = 0; i < countOf(chunk) && first + i < stream.size(); ++i) {
                    const int sum = stream[first + i] + samplesOf(chunk)[i];
                    stream[first + i] = static_cast<std::int16_t>(std::clamp(sum, -32768, 32767));
                }
            }
        }
    }

    static long fullScaleSamples(const std::vector<std::int16_t>& stream) {
        return std::count_if(stream.begin(), stream.end(),
                             [](std::int16_t sample) { return sample >= 32767 || sample <= -32768; });
    }

private:
    std::map<std::string, Mix_Chunk*> decoded_;
};

TEST_F(RunSoundTest, ARunsEffectsAndTheMusicTogetherStayUnderFullScale) {
    const std::vector<std::vector<std::string>> effects = effectsOfARun();
    ASSERT_EQ(effects.size(), static_cast<std::size_t>(kRunFrames));
    std::size_t started = 0;
    for (const std::vector<std::string>& frame : effects) {
        started += frame.size();
    }
    ASSERT_GT(started, 20u) << "the run jumps and picks up jewels";

    // The run is a real test: its effects, simply added up, go over full scale.
    std::vector<std::int16_t> plain = music(0);
    renderAsAPlainSum(effects, plain);
    ASSERT_GT(fullScaleSamples(plain), 0);

    for (const int musicPercent : {0, 80, 100}) {
        SCOPED_TRACE(musicPercent);
        std::vector<std::int16_t> heard = music(musicPercent);
        renderThroughTheGamesMix(effects, heard);
        EXPECT_EQ(fullScaleSamples(heard), 0);
        const auto [low, high] = std::minmax_element(heard.begin(), heard.end());
        EXPECT_LE(std::max(-static_cast<int>(*low), static_cast<int>(*high)), engine::EffectMix::kCeiling);
    }
}

} // namespace
