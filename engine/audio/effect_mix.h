#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// The effects' own mix. The device's stream arrives holding the music; every effect that sounds is
// added over it at the effects' gain, and a limiter keeps music and effects together under full
// scale: where the sum would go over, the whole output is turned down at once and comes back up
// smoothly, so a quick run of jewels sounds loud but never clips.
//
// Samples are signed 16-bit, interleaved over `channels`. `start` is called by the game's thread and
// `mixInto` by the device's, so both hold the mix's lock.
class EffectMix {
public:
    // Effects that can sound at once; one more is dropped (`start` answers false).
    static constexpr std::size_t kVoices = 32;
    // The highest the output goes: about 1 dB under full scale, so that a converter downstream
    // that rounds up still never meets the limit.
    static constexpr int kCeiling = 29200;
    // How fast the limiter lets the sound come back after turning it down, in seconds for about two
    // thirds of the way: shorter pumps audibly under a run of jewels, longer leaves the music quiet
    // after a loud effect.
    static constexpr double kReleaseSeconds = 0.08;

    EffectMix(int channels, int frequency);

    // 0 (silent) to 1 (as the effect files are).
    void setGain(double gain);
    double gain() const;
    // Starts one effect: `count` samples at `samples`, which stay valid while it sounds.
    bool start(const std::int16_t* samples, std::size_t count);
    // Adds the sounding effects over the `count` samples of `stream` and limits the sum.
    void mixInto(std::int16_t* stream, std::size_t count);
    // Silences every effect at once (before their samples are freed).
    void stopAll();
    std::size_t sounding() const;

private:
    struct Voice {
        const std::int16_t* samples;
        std::size_t count;
        std::size_t at;
    };

    mutable std::mutex mutex_;
    const int channels_;
    const double release_;
    std::vector<Voice> voices_;
    double gain_ = 1.0;
    // The limiter's gain now: 1 while the sum fits, lower just after it did not.
    double limiterGain_ = 1.0;
    std::vector<double> frame_;
};

} // namespace engine
