#pragma once

#include <memory>
#include <string>

namespace engine {

enum class MusicState { Stopped, Playing, Paused };

struct MusicStatus {
    MusicState state = MusicState::Stopped;
    // The music playing or paused; empty when stopped.
    std::string file;
};

// Music and sound effects as the game asks for them. Files are resource names, found through the
// resource paths. One background music at a time; effects play once each, over one another.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Starts `file`, replacing any music playing; `loop` repeats it until stopped.
    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual MusicStatus musicState() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // Plays `file` once, not looped.
    virtual void playEffect(const std::string& file) = 0;

    // The player's volumes (0 … 100 each), kept across backends: a backend installed later plays at
    // them too. They scale what plays; whether music and sounds play at all stays the game's choice.
    static void setVolumes(int musicPercent, int effectsPercent);
    static int musicVolume();
    static int effectsVolume();

    // The backend the game plays through. Until one is set this is a silent recording backend.
    static AudioEngine& shared();
    // Installs `backend` as the shared one (null goes back to the silent default) and returns the
    // one it replaces.
    static std::unique_ptr<AudioEngine> setShared(std::unique_ptr<AudioEngine> backend);

protected:
    // Makes the device play at the volumes now set (a backend without a device has nothing to do).
    virtual void applyVolumes() {}
};

} // namespace engine
