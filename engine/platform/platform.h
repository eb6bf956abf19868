#pragma once

#include "engine/base/geometry.h"
#include "engine/platform/controller.h"
#include "engine/scene/director.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which of SDL's renderers draws a window. Automatic takes the accelerated one unless its OpenGL
// draws on the processor anyway, where the software renderer costs far less for the same picture.
enum class RendererKind { Automatic, Software, Accelerated };

// How the game wants its screen.
struct PlatformOptions {
    // The window's size in screen points (`--window WxH`); the headless surface uses it too.
    int windowWidth = 800;
    int windowHeight = 480;
    bool fullscreen = false;
    FitPolicy fit = FitPolicy::ExactFit;
    // `--renderer auto|software|accelerated`; headless always draws in software.
    RendererKind renderer = RendererKind::Automatic;
    // Who the game is; the engine knows no game, so the game's main fills both. `title` names the
    // window. `dataFolderName` names the game's folder in the user's data folder (on Linux
    // ~/.local/share/<dataFolderName>/), where the saved store keeps save.db unless told otherwise.
    std::string title;
    std::string dataFolderName;
    // The window's class (X11's WM_CLASS, Wayland's app id), by which a desktop matches the window to
    // the game's desktop entry; empty leaves SDL's default, the program's file name.
    std::string windowClass;
    // A PNG shown as the window's icon in title bars and switchers; empty or unreadable leaves the
    // desktop's default.
    std::string iconFile;
    // No window: the same engine and renderer over a software surface, or no drawing at all.
    bool headless = false;
    // Headless only: false skips drawing altogether (fastest; no screenshots).
    bool headlessDrawing = true;
    // Install the SDL_mixer backend as the shared audio engine (SDL platform only; headless always
    // keeps the silent recording backend).
    bool audio = true;
    // Headless only: read gamepads through SDL's game controllers (tests with virtual pads); the
    // window always reads them.
    bool gamepads = false;
    // `run` ends after this many frames; 0 runs until the Director ends or the window closes (smoke
    // tests and screenshots of the n-th frame set it).
    std::uint64_t frameLimit = 0;
};

// "800x480" (or "800X480") to a size; nothing for anything else, or a side below 1 or above 16384.
std::optional<Size> parseWindowSize(std::string_view text);
// "exact", "letterbox" or "integer".
std::optional<FitPolicy> parseFitPolicy(std::string_view text);
// "auto", "software" or "accelerated".
std::optional<RendererKind> parseRendererKind(std::string_view text);

// The one surface between the engine and the machine it runs on: a window with its input, or a
// headless surface. The game's main creates one, binds the controller's actions to its controls,
// builds its first scene and runs the loop; no game code sees SDL.
//
// `start` gives the Director its frame size, design resolution (800 × 480 with the chosen fit),
// frame interval (1/60 s) and frame drawer. It does not mark the view as attached: that is the
// launch sequence's first step and stays the game's.
class Platform {
public:
    static std::unique_ptr<Platform> create(const PlatformOptions& options);
    virtual ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Opens the window or surface; false (with a log line saying why) when that fails.
    virtual bool start() = 0;
    // Runs the frame loop until the Director ends or the window is closed; frames stop while the app
    // is in the background. Headless, it steps frames back to back until the Director ends.
    // Returns the process exit status (0).
    virtual int run() = 0;
    // Steps `count` frames now, handling pending events before each (headless runs and tests).
    virtual void stepFrames(int count) = 0;
    // Writes what the last frame drew as a PNG; false with a log line when there is nothing to read
    // (headless without drawing) or the file cannot be written.
    virtual bool saveScreenshot(const std::string& pngPath) = 0;
    // Switches between a window and full screen (F11 does it too). Headless: nothing happens.
    virtual void setFullscreen(bool fullscreen) = 0;
    virtual bool isFullscreen() const = 0;
    // The size of the drawing area in pixels, as the Director knows it.
    Size frameSize() const;
    const PlatformOptions& options() const { return options_; }

    // ---- input ----------------------------------------------------------------------------------
    // Keys, pad buttons, the mouse and fingers all go through the controller: the game binds its
    // actions to its controls there (the engine does not know where the game's buttons are).
    Controller& controller() { return controller_; }
    const Controller& controller() const { return controller_; }
    // One of the engine's named keys, as if it came from the keyboard (tests and scripts). Dropped
    // in the background, as the keyboard's are.
    void pressKey(Key key);
    void releaseKey(Key key);

    // ---- the app's life -------------------------------------------------------------------------
    // Going to the background stops the frames, cancels held touches and pauses the music that is
    // playing; coming back restarts the frames and resumes that music. Focus loss and minimising do
    // it on the desktop; tests call these directly. Listeners run after the platform's own steps.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return background_; }
    void setLifecycleListeners(std::function<void()> onBackground, std::function<void()> onForeground);

    // Ends the loop after the current pass (the window's close button does the same).
    void requestQuit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

protected:
    explicit Platform(PlatformOptions options);
    // The window changed size (or the surface was made): tells the Director, never below 1 × 1.
    void applyFrameSize(int widthPixels, int heightPixels);
    // The Director's view settings and frame drawer; the drawer may be null (no drawing).
    void configureDirector(FrameDrawer* drawer);
    // True when the loop should stop: the Director ended or a quit was asked for.
    bool shouldStop() const;
    // One frame: the Director's step (its before-frame listeners first), then stale touches are
    // dropped.
    void stepOneFrame();

private:
    PlatformOptions options_;
    Controller controller_;
    bool background_ = false;
    bool musicPausedByBackground_ = false;
    bool quitRequested_ = false;
    std::function<void()> onBackground_;
    std::function<void()> onForeground_;
};

} // namespace engine
