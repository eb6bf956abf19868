#include "engine/audio/sdl_mixer_audio.h"

#include "engine/audio/alsa_messages.h"
#include "engine/audio/effect_mix.h"
#include "engine/base/log.h"
#include "engine/io/resource_paths.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <string>

namespace engine {
namespace {

// Output format of the mix. 44.1 kHz stereo is what the game's sounds are made at.
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Samples per mixing chunk: smaller lowers the delay between a jump and its sound, but too small
// makes the sound crackle on a busy machine. 1024 is about 23 ms.
constexpr int kChunkSamples = 1024;
// SDL_mixer hands the stream, holding the music it mixed, to the effects' own mix.
void mixEffects(void* mix, Uint8* stream, int bytes) {
    static_cast<EffectMix*>(mix)->mixInto(reinterpret_cast<std::int16_t*>(stream),
                                          static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

// The budget of effects, which are decoded whole at 44.1 kHz stereo (176 kB a second). The game's own
// last a few seconds; a longer one (a modder's tune put in an effect's place) is refused. Raising
// either lets longer effects in, at 10 MB a minute of sound each.
constexpr double kMaxEffectSeconds = 30;
constexpr std::size_t kMaxEffectBytes =
    static_cast<std::size_t>(kMaxEffectSeconds) * kFrequency * kChannels * sizeof(std::int16_t);
constexpr std::size_t kMaxAllEffectsBytes = 64u * 1024 * 1024;

// The length of a sound in seconds, read from its headers and frames without decoding it into memory
// (SDL_mixer opens it as a stream); below 0 when the format does not say.
double lengthWithoutDecoding(const char* path) {
    Mix_Music* stream = Mix_LoadMUS(path);
    if (stream == nullptr) {
        return -1;
    }
    const double seconds = Mix_MusicDuration(stream);
    Mix_FreeMusic(stream);
    return seconds;
}

} // namespace

SdlMixerAudio::SdlMixerAudio() {
    silent_ = !openDevice();
}

bool SdlMixerAudio::openDevice() {
    routeAlsaMessagesToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("audio: cannot start SDL audio (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    audioSubsystem_ = true;
    const int decoders = Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if ((decoders & MIX_INIT_OGG) == 0 || (decoders & MIX_INIT_MP3) == 0) {
        log(std::string("audio: an OGG or MP3 decoder is missing (") + Mix_GetError() + ")");
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSamples) != 0) {
        log(std::string("audio: no sound device could be opened (") + Mix_GetError() +
            "); the game runs silent");
        return false;
    }
    deviceOpen_ = true;
    // The effects are mixed by the game, with a limiter over music and effects together: SDL_mixer's
    // own channels add them up and clip. The device may have given other channel counts or rates,
    // never another sample format than the 16 bits asked for.
    int frequency = kFrequency;
    Uint16 format = 0;
    int channels = kChannels;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (format != AUDIO_S16SYS) {
        log("audio: the sound device does not take 16-bit samples; the game runs silent");
        return false;
    }
    effectMix_ = std::make_unique<EffectMix>(channels, frequency);
    Mix_SetPostMix(mixEffects, effectMix_.get());
    applyVolumes();
    return true;
}

void SdlMixerAudio::applyVolumes() {
    if (!deviceOpen_ || !effectMix_) {
        return;
    }
    // SDL_mixer counts volume from 0 to 128.
    Mix_VolumeMusic(musicVolume() * MIX_MAX_VOLUME / 100);
    effectMix_->setGain(effectsVolume() / 100.0);
}

std::size_t SdlMixerAudio::effectsSounding() const {
    return effectMix_ ? effectMix_->sounding() : 0;
}

double SdlMixerAudio::effectsGain() const {
    return effectMix_ ? effectMix_->gain() : 0.0;
}

SdlMixerAudio::~SdlMixerAudio() {
    if (deviceOpen_) {
        // Nothing may read an effect's samples once they are freed below.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltMusic();
    }
    for (auto& [file, chunk] : effects_) {
        Mix_FreeChunk(chunk);
    }
    for (auto& [file, music] : musics_) {
        Mix_FreeMusic(music);
    }
    if (deviceOpen_) {
        Mix_CloseAudio();
    }
    if (audioSubsystem_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlMixerAudio::reportOnce(const std::string& file, const std::string& line) {
    if (reported_.insert(file).second) {
        log(line);
    }
}

std::string SdlMixerAudio::locate(const std::string& file) {
    std::string path = ResourcePaths::shared().fullPathFor(file);
    if (path.empty()) {
        reportOnce(file, "audio: sound not found: " + file);
    }
    return path;
}

// Effects and music load the same way: found once, decoded once, kept; a file that cannot be found
// or decoded is reported once and then never tried again.
template <class Sound, class Loader>
Sound* SdlMixerAudio::loadOnce(std::unordered_map<std::string, Sound*>& loaded, const std::string& file,
                               Loader load) {
    if (const auto found = loaded.find(file); found != loaded.end()) {
        return found->second;
    }
    if (reported_.count(file) != 0) {
        return nullptr;
    }
    const std::string path = locate(file);
    if (path.empty()) {
        return nullptr;
    }
    Sound* sound = load(path.c_str());
    if (sound == nullptr) {
        reportOnce(file, "audio: cannot decode " + path + " (" + Mix_GetError() + ")");
        return nullptr;
    }
    loaded.emplace(file, sound);
    return sound;
}

Mix_Chunk* SdlMixerAudio::effect(const std::string& file) {
    return loadOnce(effects_, file, [this, &file](const char* path) { return decodeEffect(file, path); });
}

Mix_Chunk* SdlMixerAudio::decodeEffect(const std::string& file, const char* path) {
    const double seconds = lengthWithoutDecoding(path);
    if (seconds > kMaxEffectSeconds) {
        reportOnce(file, "audio: " + std::string(path) + " lasts " +
                             std::to_string(static_cast<long>(seconds)) + " s, longer than the " +
                             std::to_string(static_cast<int>(kMaxEffectSeconds)) +
                             " s an effect may last; it is not played");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path);
    if (chunk == nullptr) {
        return nullptr;
    }
    // A format that does not tell its length is measured once decoded.
    const std::size_t bytes = chunk->alen;
    const char* over = bytes > kMaxEffectBytes                      ? "longer than an effect may last"
                       : effectBytes_ + bytes > kMaxAllEffectsBytes ? "past the budget of all effects"
                                                                    : nullptr;
    if (over != nullptr) {
        Mix_FreeChunk(chunk);
        reportOnce(file, "audio: " + std::string(path) + " decodes to " + std::to_string(bytes / 1024) +
                             " kB, " + over + "; it is not played");
        return nullptr;
    }
    effectBytes_ += bytes;
    return chunk;
}

_Mix_Music* SdlMixerAudio::music(const std::string& file) {
    return loadOnce(musics_, file, Mix_LoadMUS);
}

void SdlMixerAudio::preloadBackgroundMusic(const std::string& file) {
    if (!silent_) {
        music(file);
    }
}

void SdlMixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    if (silent_) {
        music_ = {MusicState::Playing, file};
        return;
    }
    Mix_HaltMusic();
    music_ = {};
    Mix_Music* loaded = music(file);
    if (loaded == nullptr) {
        return;
    }
    // SDL_mixer counts plays: -1 repeats for ever, 1 plays through once.
    if (Mix_PlayMusic(loaded, loop ? -1 : 1) != 0) {
        reportOnce(file, "audio: cannot play " + file + " (" + Mix_GetError() + ")");
        return;
    }
    music_ = {MusicState::Playing, file};
}

void SdlMixerAudio::pauseBackgroundMusic() {
    if (music_.state != MusicState::Playing) {
        return;
    }
    if (!silent_) {
        Mix_PauseMusic();
    }
    music_.state = MusicState::Paused;
}

void SdlMixerAudio::resumeBackgroundMusic() {
    if (music_.state != MusicState::Paused) {
        return;
    }
    if (!silent_) {
        Mix_ResumeMusic();
    }
    music_.state = MusicState::Playing;
}

void SdlMixerAudio::stopBackgroundMusic() {
    if (!silent_) {
        Mix_HaltMusic();
    }
    music_ = {};
}

MusicStatus SdlMixerAudio::musicState() const {
    // Music played once ends by itself; the mixer is the one that knows.
    if (!silent_ && music_.state == MusicState::Playing && Mix_PlayingMusic() == 0) {
        return {};
    }
    return music_;
}

void SdlMixerAudio::preloadEffect(const std::string& file) {
    if (!silent_) {
        effect(file);
    }
}

void SdlMixerAudio::playEffect(const std::string& file) {
    if (silent_) {
        return;
    }
    Mix_Chunk* chunk = effect(file);
    if (chunk == nullptr) {
        return;
    }
    if (!effectMix_->start(reinterpret_cast<const std::int16_t*>(chunk->abuf),
                           chunk->alen / sizeof(std::int16_t)) &&
        !channelsFullReported_) {
        channelsFullReported_ = true;
        log("audio: an effect was dropped: " + std::to_string(EffectMix::kVoices) + " were sounding already");
    }
}

} // namespace engine
