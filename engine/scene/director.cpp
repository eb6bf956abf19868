/*
 * Keeps a stack of scenes, of which the top one runs, and advances the world one fixed interval
 * per `step`. Replace, push and pop are queued in `pending_` and applied in `step` after the
 * updates, while a first scene enters at once. A fade works beside the queue: it counts frames,
 * swaps the scenes at its midpoint, and holds queued changes back until it is over. `inStep_` and
 * `ended_` tie the two ends together, so that ending during a frame drops the scenes only once
 * that frame's work is done.
 */
#include "engine/scene/director.h"

#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/frame_drawer.h"
#include "engine/scene/notification_center.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/touch_dispatcher.h"
#include "engine/scene/view_mapping.h"

#include <algorithm>
#include <cmath>

namespace engine {

Director& Director::shared() {
    static Director director;
    return director;
}

// ---- scenes --------------------------------------------------------------------------------------

void Director::enterScene(Scene* scene) {
    // The scene is on the stack before its callbacks run, so `getRunningScene` called from
    // `onEnter` already answers this scene.
    sceneStack_.emplace_back(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

// Needs a non-empty stack. The local reference keeps the scene alive once it is popped, so that
// `onExit` and `cleanup` can still run on it. During those calls the stack's top is already the
// scene beneath, or nothing.
void Director::leaveTopScene(bool cleanup) {
    RefPtr<Scene> outgoing = sceneStack_.back();
    sceneStack_.pop_back();
    // Matters for a scene lying under a pushed one: `applyChange` has already sent it through
    // `onExit`.
    if (outgoing->isRunning()) {
        outgoing->onExit();
    }
    if (cleanup) {
        outgoing->cleanup();
    }
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::runWithScene: the scene is null");
        return;
    }
    if (!sceneStack_.empty()) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    // Clears an earlier `end`, which would otherwise make `step` do nothing but drain the pool.
    ended_ = false;
    enterScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::replaceScene: the scene is null");
        return;
    }
    // With an empty stack there is nothing to leave, so the scene enters now. If changes are
    // already waiting, this one queues behind them to keep the order of the calls.
    if (sceneStack_.empty() && pending_.empty()) {
        runWithScene(scene);
        return;
    }
    pending_.push_back({SceneChange::Replace, RefPtr<Scene>(scene)});
}

void Director::pushScene(Scene* scene) {
    if (scene == nullptr) {
        log("Director::pushScene: the scene is null");
        return;
    }
    if (sceneStack_.empty() && pending_.empty()) {
        runWithScene(scene);
        return;
    }
    pending_.push_back({SceneChange::Push, RefPtr<Scene>(scene)});
}

void Director::popScene() {
    if (sceneStack_.empty()) {
        log("Director::popScene: no scene is running");
        return;
    }
    pending_.push_back({SceneChange::Pop, nullptr});
}

void Director::applyChange(const PendingChange& change) {
    switch (change.kind) {
    case SceneChange::Replace:
        if (!sceneStack_.empty()) {
            // Only the top scene is replaced; those pushed under it stay where they are.
            leaveTopScene(true);
        }
        enterScene(change.scene.get());
        break;
    case SceneChange::Push:
        if (!sceneStack_.empty()) {
            // The scene underneath waits: its actions and schedules are held until it is back on top.
            sceneStack_.back()->onExit();
        }
        enterScene(change.scene.get());
        break;
    case SceneChange::Pop:
        // Popping the last scene ends the run. Inside a frame `end` only sets `ended_`, so the
        // scene stays on the stack until `step` finishes.
        if (sceneStack_.size() <= 1) {
            log("Director::popScene: no scene under the running one; ending");
            end();
            return;
        }
        leaveTopScene(true);
        sceneStack_.back()->onEnter();
        sceneStack_.back()->onEnterTransitionDidFinish();
        break;
    }
}

void Director::setNextScene() {
    // Changes asked for while applying these (a scene's onEnter replacing itself) go to the next frame.
    std::vector<PendingChange> changes;
    changes.swap(pending_);
    for (const PendingChange& change : changes) {
        // A pop of the last scene drops the changes queued after it: with one scene on the stack,
        // a pop followed by a push ends the run and the push is never applied.
        if (ended_) {
            break;
        }
        applyChange(change);
    }
}

// During a fade this is the outgoing scene until halfway, then the incoming one. A queued change
// does not show here until it is applied.
Scene* Director::getRunningScene() const {
    return sceneStack_.empty() ? nullptr : sceneStack_.back().get();
}

// ---- the fade ------------------------------------------------------------------------------------

void Director::replaceSceneWithFade(Scene* scene, float duration) {
    if (scene == nullptr) {
        log("Director::replaceSceneWithFade: the scene is null");
        return;
    }
    if (sceneStack_.empty()) {
        runWithScene(scene);
        return;
    }
    if (fadeIncoming_) {
        // Before the swap only the incoming scene is exchanged: the frame count goes on and the
        // new `duration` is not used.
        if (!fadeSwapped_) {
            // Still fading out: the screen goes black as planned and shows the newer scene.
            fadeIncoming_.reset(scene);
            return;
        }
        // Already fading in: that scene has taken over; fade from it to the newer one.
        finishFade();
    }
    startFade(scene, duration);
}

void Director::startFade(Scene* incoming, float duration) {
    // Every frame is one frame interval, so the fade is a whole number of frames, at least two
    // (one dark, one light).
    int frames = static_cast<int>(std::lround(static_cast<double>(duration) / animationInterval_));
    // With 1/60 s frames, 0.5 s gives 30 frames, while 0.01 s rounds to 1 and is raised to 2. The
    // minimum also keeps both halves at least one frame long, so `getTransitionBlackness` never
    // divides by zero.
    fadeFrames_ = std::max(2, frames);
    fadeFrame_ = 0;
    fadeSwapped_ = false;
    fadeOutgoing_ = sceneStack_.back();
    fadeIncoming_.reset(incoming);
}

void Director::stepTransition() {
    if (fadeIncoming_ && !fadeSwapped_ && fadeFrame_ >= fadeFrames_ / 2) {
        // Set before the scene enters: if its `onEnter` asks for another fade,
        // `replaceSceneWithFade` then starts a fresh one from it instead of exchanging the
        // incoming scene.
        fadeSwapped_ = true;
        // The outgoing scene may have left already by other means (a pop); only the top is replaced.
        if (!sceneStack_.empty() && sceneStack_.back() == fadeOutgoing_) {
            leaveTopScene(true);
        }
        // Must come before `enterScene`, since a fade started from `onEnter` stores its own
        // outgoing scene here.
        fadeOutgoing_.reset();
        enterScene(fadeIncoming_.get());
    }
}

// Clears the fade's state without touching the stack. An incoming scene that was swapped in stays
// on it; one that was not is let go without ever entering.
void Director::finishFade() {
    fadeOutgoing_.reset();
    fadeIncoming_.reset();
    fadeFrame_ = 0;
    fadeFrames_ = 0;
    fadeSwapped_ = false;
}

bool Director::isInTransition() const {
    return static_cast<bool>(fadeIncoming_);
}

Scene* Director::getTransitionOutgoing() const {
    return fadeOutgoing_.get();
}

Scene* Director::getTransitionIncoming() const {
    return fadeIncoming_.get();
}

std::uint8_t Director::getTransitionBlackness() const {
    if (!fadeIncoming_ || fadeFrames_ <= 0) {
        return 0;
    }
    // For 30 frames, half is 15: frame 5 gives 85, frame 15 gives 255, frame 20 gives 10/15 or
    // 170, and frame 30 gives 0. An odd count puts the extra frame in the lightening half.
    const int half = fadeFrames_ / 2;
    double level = fadeFrame_ <= half ? static_cast<double>(fadeFrame_) / half
                                      : static_cast<double>(fadeFrames_ - fadeFrame_) / (fadeFrames_ - half);
    return static_cast<std::uint8_t>(std::lround(std::clamp(level, 0.0, 1.0) * 255.0));
}

// ---- time ----------------------------------------------------------------------------------------

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::stepWorld() {
    // The interval set for a frame, not the time measured since the last one, so a late frame does
    // not make the world jump.
    const auto dt = static_cast<float>(animationInterval_);
    ActionManager::shared().update(dt);
    Scheduler::shared().update(dt);
}

int Director::addBeforeFrameListener(BeforeFrameListener listener) {
    // `reset` does not restart the numbering, so an id kept from before it cannot match a newer
    // listener.
    const int id = nextBeforeFrameId_++;
    beforeFrame_.push_back({id, std::move(listener)});
    return id;
}

void Director::removeBeforeFrameListener(int id) {
    for (BeforeFrameEntry& entry : beforeFrame_) {
        if (entry.id == id) {
            // Emptied in place: the frame's loop over the listeners may be running.
            entry.listener = nullptr;
        }
    }
}

// A listener added while the listeners run waits for the next frame; removed ones go afterwards.
void Director::callBeforeFrameListeners() {
    const std::size_t count = beforeFrame_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (beforeFrame_[i].listener) {
            // Called through a copy, because the listener may remove itself, which empties the
            // entry, or add another, which may move the vector's storage.
            BeforeFrameListener listener = beforeFrame_[i].listener;
            listener(totalFrames_);
        }
    }
    std::erase_if(beforeFrame_, [](const BeforeFrameEntry& entry) { return !entry.listener; });
}

void Director::step() {
    if (inStep_) {
        log("Director::step: called from inside a frame; ignored");
        return;
    }
    if (ended_) {
        AutoreleasePool::drain();
        return;
    }
    callBeforeFrameListeners();
    inStep_ = true;
    // Counted outside the pause check, so a paused Director still completes its fade.
    if (fadeIncoming_) {
        ++fadeFrame_;
    }
    if (!paused_) {
        stepWorld();
    }
    // Tested after the updates, so a fade started by one of them takes this branch in the same
    // frame. Changes left in `pending_` wait for the first frame without a fade.
    if (fadeIncoming_) {
        stepTransition();
    } else {
        setNextScene();
    }
    if (drawer_ != nullptr && !ended_) {
        drawer_->drawFrame(*this);
    }
    // Comes after drawing, so the last frame is still drawn as part of the fade, with blackness 0.
    if (fadeIncoming_ && fadeFrame_ >= fadeFrames_) {
        finishFade();
    }
    ++totalFrames_;
    inStep_ = false;
    // Carries out an `end` asked for during the frame, once no scene's update or callback is
    // running.
    if (ended_) {
        dropAllScenes();
    }
    // Drained last, so objects autoreleased during the updates or while scenes were leaving last
    // until the frame is over.
    AutoreleasePool::drain();
}

// ---- ending and resetting ------------------------------------------------------------------------

void Director::end() {
    ended_ = true;
    if (!inStep_) {
        dropAllScenes();
    }
}

// Waiting changes and the fade go first, then the scenes leave from the top down, each with its
// clean-up.
void Director::dropAllScenes() {
    pending_.clear();
    finishFade();
    while (!sceneStack_.empty()) {
        leaveTopScene(true);
    }
}

void Director::reset() {
    beforeFrame_.clear();
    // Scenes leave before the shared managers are emptied, so whatever their `onExit` or `cleanup`
    // registers there is cleared as well.
    dropAllScenes();
    ActionManager::shared().removeAllActions();
    Scheduler::shared().unscheduleAll();
    NotificationCenter::shared().removeAllObservers();
    TouchDispatcher::shared().reset();
    paused_ = false;
    ended_ = false;
    inStep_ = false;
    animationInterval_ = 1.0 / 60.0;
    totalFrames_ = 0;
    designSize_ = kDefaultDesignSize;
    fitPolicy_ = FitPolicy::ExactFit;
    frameSize_ = kDefaultDesignSize;
    viewAttached_ = false;
    drawer_ = nullptr;
    overlay_.reset();
    AutoreleasePool::drain();
}

// ---- view ----------------------------------------------------------------------------------------

void Director::setDesignResolution(Size design, FitPolicy policy) {
    // A width or height of zero or less is refused whole: the old policy is kept along with the
    // old size.
    if (design.width <= 0 || design.height <= 0) {
        logf("Director::setDesignResolution: %g x %g is not a size; kept %g x %g",
             static_cast<double>(design.width), static_cast<double>(design.height),
             static_cast<double>(designSize_.width), static_cast<double>(designSize_.height));
        return;
    }
    designSize_ = design;
    fitPolicy_ = policy;
}

// With exact fit, a design of 800 x 480 and a frame of 1600 x 960, pixel (400, 240) is design
// point (200, 360), since y is counted from the bottom. A frame without area answers a default
// `Vec2`.
Vec2 Director::viewToDesign(Vec2 viewPixel) const {
    if (frameSize_.width <= 0 || frameSize_.height <= 0) {
        return Vec2();
    }
    // The inverse of the very mapping the renderer draws with, so a touch lands where the picture is.
    return mapDesignToOutput(designSize_, frameSize_, fitPolicy_).outputToDesign(viewPixel, designSize_);
}

} // namespace engine
