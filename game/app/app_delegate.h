#pragma once

#include "engine/platform/platform.h"
#include "engine/scene/director.h"

#include <string>

namespace game {

// What a host tells the launch about where it runs.
struct LaunchSettings {
    // The folder holding the game's resources (the shipped "Res"); a relative folder is taken from
    // the working directory.
    std::string resourceFolder = "Res";
    // How the 800 × 480 design area fills the screen. The game is laid out for exact fit; the
    // desktop may keep the aspect instead (`--fit letterbox`).
    engine::FitPolicy fit = engine::FitPolicy::ExactFit;
};

// What the engine calls at launch and whenever the app leaves or comes back to the screen. It holds
// no game state: everything the launch writes is saved state.
class AppDelegate {
public:
    AppDelegate(engine::Platform& platform, LaunchSettings settings);

    // The launch: view, frame rate, resources, first-play defaults, the music switches, audio
    // preloading and the first scene, in that order. Reports success.
    bool applicationDidFinishLaunching();
    // Stops the frame loop (no frame is updated or drawn), then pauses the background music.
    void applicationDidEnterBackground();
    // Restarts the frame loop, then resumes the background music.
    void applicationWillEnterForeground();

private:
    void attachView();
    void writeFirstPlayDefaults();
    void applyMusicSwitches();
    void preloadEffects();
    void runFirstScene();

    engine::Platform& platform_;
    LaunchSettings settings_;
};

} // namespace game
