#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/scene.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class FrameDrawer;
class Layer;

// How the design area is stretched onto the window.
enum class FitPolicy {
    // Two independent factors: the whole design area fills the frame, the aspect ratio is not kept.
    ExactFit,
    // One factor: the aspect is kept and bars fill the rest.
    Letterbox,
    // As letterbox, with the factor rounded down to a whole number (1, 2, 3 …), so every design point
    // covers the same square of pixels; a window smaller than the design area falls back to letterbox.
    Integer,
};

// Runs one scene at a time and steps the world one frame per call. A frame, unless the Director is
// paused: (1) actions step in the order started, (2) per-frame updates in the order scheduled,
// (3) interval timers, (4) the scene is drawn, (5) the autorelease pool drains. A paused Director
// skips 1–3 but still draws and still delivers touches and keys.
//
// Scene changes (replace, push, pop) asked for at any time take effect in the next frame's step,
// after its updates and before it is drawn: the new scene enters (onEnter) then and its actions
// first step on the frame after. The first scene, given to runWithScene, enters at once.
//
// The fade counts frames from the call: with 1/60 s frames, a 0.5 s fade lasts 30 frames. The
// outgoing scene keeps running and showing under the darkening screen up to frame 15 (black); on
// frame 15, after its updates, it leaves (onExit and clean-up) and the incoming scene enters and
// is drawn under full black; on frame 30 the black is gone and the fade is over. Touches and keys
// are not delivered during a fade, and the fade goes on while the Director is paused.
class Director {
public:
    static Director& shared();

    // ---- scenes ------------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Replace through a fade to black and back; the outgoing scene shows until halfway, then the
    // incoming one enters and takes over while the black lifts.
    void replaceSceneWithFade(Scene* scene, float duration = 0.5f);
    void pushScene(Scene* scene);
    void popScene();
    // Leaves every scene; the platform ends its loop when it sees this.
    void end();
    bool hasEnded() const { return ended_; }

    Scene* getRunningScene() const;
    // During a fade: the scene being left (until halfway) and the one coming in.
    bool isInTransition() const;
    Scene* getTransitionOutgoing() const;
    Scene* getTransitionIncoming() const;
    // 0 … 255: how black the screen is in the fade right now.
    std::uint8_t getTransitionBlackness() const;

    // ---- time --------------------------------------------------------------------------------
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    // One frame; the clock moves by exactly the frame interval.
    void step();
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    // ---- view --------------------------------------------------------------------------------
    void setDesignResolution(Size design, FitPolicy policy);
    Size getDesignSize() const { return designSize_; }
    FitPolicy getFitPolicy() const { return fitPolicy_; }
    void setFrameSize(Size frame) { frameSize_ = frame; }
    Size getFrameSize() const { return frameSize_; }
    bool hasView() const { return viewAttached_; }
    void setViewAttached(bool attached) { viewAttached_ = attached; }
    // View pixels (origin top-left) to design points (origin bottom-left), by the fit policy.
    Vec2 viewToDesign(Vec2 viewPixel) const;

    // ---- drawing -------------------------------------------------------------------------------
    void setFrameDrawer(FrameDrawer* drawer) { drawer_ = drawer; }
    FrameDrawer* getFrameDrawer() const { return drawer_; }
    // A node drawn over every scene, outside any of them (the menu focus's frame): it is drawn after
    // the running scene and under a fade's black, and never steps or takes touches.
    void setOverlay(Node* overlay) { overlay_.reset(overlay); }
    Node* getOverlay() const { return overlay_.get(); }

    // ---- input before a frame -------------------------------------------------------------------
    // Listeners called at the start of every frame, before anything steps, also while paused, in the
    // order they were added, with the number of frames stepped before this one. Input sources that
    // play by themselves press their controls here, as a player's events are handled before the
    // frame: a replay feeds its recorded events, the autoplay bot looks at the screen and presses.
    using BeforeFrameListener = std::function<void(std::uint64_t frame)>;
    int addBeforeFrameListener(BeforeFrameListener listener);
    // Forgets the listener `addBeforeFrameListener` answered `id` for; an unknown id does nothing.
    // A listener may remove itself or another while the frame's listeners run.
    void removeBeforeFrameListener(int id);

    // Drops every scene, action and schedule: the state of a fresh process (tests use it).
    void reset();

private:
    // A scene change asked for during a frame; it happens after the frame's updates, before drawing.
    enum class SceneChange { Replace, Push, Pop };
    struct PendingChange {
        SceneChange kind;
        RefPtr<Scene> scene;
    };

    Director() = default;
    void stepTransition();
    void setNextScene();
    void applyChange(const PendingChange& change);
    void enterScene(Scene* scene);
    void leaveTopScene(bool cleanup);
    void startFade(Scene* incoming, float duration);
    void finishFade();
    void dropAllScenes();
    void stepWorld();
    void callBeforeFrameListeners();

    std::vector<RefPtr<Scene>> sceneStack_;
    std::vector<PendingChange> pending_;

    RefPtr<Scene> fadeOutgoing_;
    RefPtr<Scene> fadeIncoming_;
    int fadeFrame_ = 0;
    int fadeFrames_ = 0;
    bool fadeSwapped_ = false;

    bool paused_ = false;
    bool ended_ = false;
    bool inStep_ = false;
    double animationInterval_ = 1.0 / 60.0;
    std::uint64_t totalFrames_ = 0;

    Size designSize_ = kDefaultDesignSize;
    FitPolicy fitPolicy_ = FitPolicy::ExactFit;
    Size frameSize_ = kDefaultDesignSize;
    bool viewAttached_ = false;
    FrameDrawer* drawer_ = nullptr;
    RefPtr<Node> overlay_;
    struct BeforeFrameEntry {
        int id;
        BeforeFrameListener listener;
    };
    std::vector<BeforeFrameEntry> beforeFrame_;
    int nextBeforeFrameId_ = 1;
};

} // namespace engine
