#pragma once

#include "game/app/app_delegate.h"

#include "engine/platform/platform.h"

#include <memory>
#include <string>

namespace game {

// How the embedded game runs inside its host.
struct EmbeddedOptions {
    // Plays through SDL_mixer, as the library does inside an app. Off, the audio backend installed
    // when the game launches stays (tests install a recording one).
    bool mixerAudio = true;
    // Draws every frame into a software surface the size of the host's; off, nothing is drawn.
    bool drawing = true;
};

// The game as a library driven from outside: the host (the Java renderer, or a test) owns the
// drawing surface and the clock, and calls these for each event of its own. Nothing here knows JNI;
// the native entry points only translate their arguments.
//
// There is no window: the engine runs on the headless platform, and the host's surface size is the
// frame size that touches are mapped from.
class EmbeddedApp {
public:
    // The Android back key's code.
    static constexpr int kBackKeyCode = 4;

    explicit EmbeddedApp(EmbeddedOptions options = {});
    ~EmbeddedApp();
    EmbeddedApp(const EmbeddedApp&) = delete;
    EmbeddedApp& operator=(const EmbeddedApp&) = delete;

    // Where the resources and the save live; empty keeps the default ("Res" under the working
    // directory, and the user's data folder). Only before the first surface: later calls are logged
    // and ignored, since the launch has already read both.
    void setPaths(std::string resourceFolder, std::string saveFolder);

    // The host's drawing surface was made, `width` × `height` pixels. The first time, the game
    // launches. Every later time the graphics context was rebuilt: textures are reloaded and
    // "event_come_to_foreground" is posted once; no scene and no game state change.
    void surfaceCreated(int width, int height);
    // One frame, unless the app is in the background, has not launched or has ended. False once the
    // game has ended (the quit question confirmed): the host should then end its loop.
    bool renderFrame();
    // The host left the screen, and came back.
    void pause();
    void resume();
    // A finger went down or up, in view pixels with the origin at the top left.
    void touchBegan(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    // A key of the host; only the back key means anything to the game.
    void keyDown(int keyCode);

    bool isLaunched() const { return delegate_ != nullptr; }
    // The game ended itself; its save has been closed, and it takes no more frames or input.
    bool hasEnded() const;
    engine::Platform* platform() const { return platform_.get(); }

private:
    void launch(int width, int height);
    void restoreGraphics();
    // True while frames and input are taken: launched, not ended and not in the background.
    bool isActive() const;
    // Once the game has ended: the music stops and the save is closed (everything written is on
    // disk already; closing folds the journal into the file), once.
    void finishIfEnded();

    EmbeddedOptions options_;
    LaunchSettings settings_;
    std::string saveFolder_;
    std::unique_ptr<engine::Platform> platform_;
    std::unique_ptr<AppDelegate> delegate_;
    bool finished_ = false;
};

} // namespace game
