#include "engine/audio/effect_mix.h"

#include <algorithm>
#include <cmath>

namespace engine {

EffectMix::EffectMix(int channels, int frequency)
    : channels_(std::max(channels, 1)),
      release_(1.0 - std::exp(-1.0 / (kReleaseSeconds * std::max(frequency, 1)))),
      frame_(static_cast<std::size_t>(channels_)) {
    voices_.reserve(kVoices);
}

void EffectMix::setGain(double gain) {
    std::lock_guard lock(mutex_);
    gain_ = std::clamp(gain, 0.0, 1.0);
}

double EffectMix::gain() const {
    std::lock_guard lock(mutex_);
    return gain_;
}

bool EffectMix::start(const std::int16_t* samples, std::size_t count) {
    std::lock_guard lock(mutex_);
    if (voices_.size() >= kVoices) {
        return false;
    }
    if (samples != nullptr && count > 0) {
        voices_.push_back({samples, count, 0});
    }
    return true;
}

void EffectMix::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

std::size_t EffectMix::sounding() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void EffectMix::mixInto(std::int16_t* stream, std::size_t count) {
    std::lock_guard lock(mutex_);
    const std::size_t channels = frame_.size();
    for (std::size_t first = 0; first + channels <= count; first += channels) {
        // One frame of every channel: the music already there plus each effect's samples.
        double peak = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            double sum = 0;
            for (Voice& voice : voices_) {
                if (voice.at < voice.count) {
                    sum += voice.samples[voice.at++];
                }
            }
            frame_[c] = stream[first + c] + gain_ * sum;
            peak = std::max(peak, std::abs(frame_[c]));
        }
        // The gain falls at once to what the frame needs, and otherwise recovers towards 1; all
        // channels share it, so the sound does not lean to one side while it is turned down.
        limiterGain_ += (1.0 - limiterGain_) * release_;
        if (peak * limiterGain_ > kCeiling) {
            limiterGain_ = kCeiling / peak;
        }
        for (std::size_t c = 0; c < channels; ++c) {
            stream[first + c] = static_cast<std::int16_t>(std::lround(frame_[c] * limiterGain_));
        }
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.at >= voice.count; });
}

} // namespace engine
