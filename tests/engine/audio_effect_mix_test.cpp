// The effects' mix over the music: quiet sums pass exactly at the effects' gain, loud sums are
// limited under full scale and the sound comes back afterwards, and a voice beyond the last is
// dropped.

#include "engine/audio/effect_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

constexpr int kFrequency = 44100;

std::vector<std::int16_t> constant(std::int16_t value, std::size_t frames) {
    return std::vector<std::int16_t>(frames * 2, value);
}

TEST(EffectMixTest, AQuietSumPassesAtTheEffectsGain) {
    const std::vector<std::int16_t> effect = constant(1000, 100);
    EffectMix mix(2, kFrequency);
    mix.setGain(0.5);
    ASSERT_TRUE(mix.start(effect.data(), effect.size()));
    ASSERT_TRUE(mix.start(effect.data(), effect.size()));
    std::vector<std::int16_t> stream = constant(300, 150);
    mix.mixInto(stream.data(), stream.size());
    EXPECT_EQ(stream[0], 300 + 1000);
    EXPECT_EQ(stream[199], 300 + 1000);
    EXPECT_EQ(stream[200], 300) << "both effects have ended";
    EXPECT_EQ(mix.sounding(), 0u);
}

TEST(EffectMixTest, ALoudSumStaysUnderFullScaleAndTheSoundComesBackAfterIt) {
    // Four effects at full scale over loud music: four times too loud for 16 bits.
    const std::vector<std::int16_t> loud = constant(32767, 4410);
    EffectMix mix(2, kFrequency);
    for (int i = 0; i < 4; ++i) {
        mix.start(loud.data(), loud.size());
    }
    std::vector<std::int16_t> stream = constant(-20000, 4410);
    for (std::size_t i = 0; i < stream.size(); i += 4) {
        stream[i] = 20000; // the music swings the other way too
    }
    mix.mixInto(stream.data(), stream.size());
    const auto [low, high] = std::minmax_element(stream.begin(), stream.end());
    EXPECT_LE(*high, EffectMix::kCeiling);
    EXPECT_GE(*low, -EffectMix::kCeiling);

    // Half a second after the loud effects end, quiet music sounds at its own level again.
    std::vector<std::int16_t> after = constant(1000, kFrequency / 2);
    mix.mixInto(after.data(), after.size());
    EXPECT_NEAR(after.back(), 1000, 10);
}

TEST(EffectMixTest, AnEffectBeyondTheLastVoiceIsDropped) {
    const std::vector<std::int16_t> effect = constant(10, 10);
    EffectMix mix(2, kFrequency);
    for (std::size_t i = 0; i < EffectMix::kVoices; ++i) {
        ASSERT_TRUE(mix.start(effect.data(), effect.size()));
    }
    EXPECT_FALSE(mix.start(effect.data(), effect.size()));
    mix.stopAll();
    EXPECT_EQ(mix.sounding(), 0u);
    EXPECT_TRUE(mix.start(effect.data(), effect.size()));
}

} // namespace
} // namespace engine
