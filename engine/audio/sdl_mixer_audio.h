#pragma once

#include "engine/audio/audio_engine.h"

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class EffectMix;

// Plays through SDL_mixer: OGG Vorbis and MP3, music streamed from its file, effects decoded once
// and kept, and mixed over the music by the game's own `EffectMix`, which keeps the sum under full
// scale. Effects have a budget: one longer than an effect may be is refused by its length before it
// is decoded, and all of them together may take only so much memory. When no audio device can be
// opened the game runs silent and the log says so once; a sound that is missing or cannot be decoded
// plays nothing and is reported once per file.
class SdlMixerAudio : public AudioEngine {
public:
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // True when no device could be opened: every call is then accepted and plays nothing.
    bool isSilent() const { return silent_; }
    // What the decoded effects kept take, in bytes.
    std::size_t decodedEffectBytes() const { return effectBytes_; }
    // The effects sounding now, and the gain they sound at (0 … 1): what the player hears of them.
    std::size_t effectsSounding() const;
    double effectsGain() const;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    MusicStatus musicState() const override;

    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file) override;

protected:
    void applyVolumes() override;

private:
    bool openDevice();
    std::string locate(const std::string& file);
    Mix_Chunk* effect(const std::string& file);
    // The effect decoded, or null (after saying why) when it is longer than an effect may be or
    // would take the effects past their budget.
    Mix_Chunk* decodeEffect(const std::string& file, const char* path);
    _Mix_Music* music(const std::string& file);
    template <class Sound, class Loader>
    Sound* loadOnce(std::unordered_map<std::string, Sound*>& loaded, const std::string& file, Loader load);
    void reportOnce(const std::string& file, const std::string& line);

    bool silent_ = true;
    bool audioSubsystem_ = false;
    bool deviceOpen_ = false;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    std::unordered_map<std::string, _Mix_Music*> musics_;
    // Files already reported as missing or undecodable, so each is logged once.
    std::set<std::string> reported_;
    std::unique_ptr<EffectMix> effectMix_;
    bool channelsFullReported_ = false;
    std::size_t effectBytes_ = 0;
    MusicStatus music_;
};

} // namespace engine
