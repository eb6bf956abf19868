#include "engine/scene/scheduler.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How close, in seconds, a timer's gathered time must come to its interval to fire. The frame
// interval is a float summed frame by frame, so twelve frames of 1/60 s may sum to a hair under
// 0.2 s; this puts that sum on frame 12. It must stay far below one frame (1/60 s), or timers would
// fire a frame early.
constexpr double kTimeEpsilon = 1e-4;

} // namespace

Scheduler& Scheduler::shared() {
    static Scheduler scheduler;
    return scheduler;
}

Scheduler::~Scheduler() = default;

// ---- per-frame updates ---------------------------------------------------------------------------

void Scheduler::scheduleUpdate(Node* target, bool paused) {
    if (target == nullptr) {
        log("Scheduler::scheduleUpdate: the target is null");
        return;
    }
    TargetEntries& entries = targets_[target];
    if (entries.updateSlot >= 0) {
        return;
    }
    entries.updateSlot = static_cast<std::ptrdiff_t>(updates_.size());
    updates_.push_back(UpdateEntry{target, paused, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    auto found = targets_.find(target);
    if (found == targets_.end() || found->second.updateSlot < 0) {
        return;
    }
    removeUpdateAt(found->second.updateSlot);
    found->second.updateSlot = -1;
    dropTargetIfEmpty(target);
    compactIfWorthIt();
}

void Scheduler::removeUpdateAt(std::ptrdiff_t slot) {
    updates_[static_cast<std::size_t>(slot)].removed = true;
    ++removedCount_;
}

// ---- timers --------------------------------------------------------------------------------------

void Scheduler::schedule(Node* target, const std::string& key, float interval,
                         std::function<void(float)> callback, bool paused) {
    if (target == nullptr || !callback) {
        log("Scheduler::schedule: the target or the callback is null");
        return;
    }
    if (interval < 0) {
        logf("Scheduler::schedule: negative interval for \"%s\" taken as 0", key.c_str());
        interval = 0;
    }
    if (Timer* existing = findTimer(key, target)) {
        // Scheduling a key again changes its interval and callback; the time gathered so far stays.
        existing->interval = interval;
        existing->callback = std::move(callback);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->interval = interval;
    timer->callback = std::move(callback);
    timer->paused = paused;
    targets_[target].timers.push_back(timer.get());
    timers_.push_back(std::move(timer));
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Node* target) const {
    auto found = targets_.find(target);
    if (found == targets_.end()) {
        return nullptr;
    }
    for (Timer* timer : found->second.timers) {
        if (timer->key == key) {
            return timer;
        }
    }
    return nullptr;
}

void Scheduler::removeTimer(Timer* timer) {
    // The timer object lives on until the walk is over: it may be the one whose callback is running.
    timer->removed = true;
    ++removedCount_;
    auto& list = targets_[timer->target].timers;
    list.erase(std::find(list.begin(), list.end(), timer));
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    Timer* timer = findTimer(key, target);
    if (timer == nullptr) {
        logf("Scheduler::unschedule: \"%s\" is not scheduled", key.c_str());
        return;
    }
    removeTimer(timer);
    dropTargetIfEmpty(target);
    compactIfWorthIt();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return findTimer(key, target) != nullptr;
}

// ---- targets -------------------------------------------------------------------------------------

void Scheduler::dropTargetIfEmpty(const Node* target) {
    auto found = targets_.find(target);
    if (found != targets_.end() && found->second.updateSlot < 0 && found->second.timers.empty()) {
        targets_.erase(found);
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    auto found = targets_.find(target);
    if (found == targets_.end()) {
        return;
    }
    if (found->second.updateSlot >= 0) {
        removeUpdateAt(found->second.updateSlot);
    }
    for (Timer* timer : found->second.timers) {
        timer->removed = true;
        ++removedCount_;
    }
    targets_.erase(found);
    compactIfWorthIt();
}

void Scheduler::pauseTarget(Node* target) {
    auto found = targets_.find(target);
    if (found == targets_.end()) {
        return;
    }
    if (found->second.updateSlot >= 0) {
        updates_[static_cast<std::size_t>(found->second.updateSlot)].paused = true;
    }
    for (Timer* timer : found->second.timers) {
        timer->paused = true;
    }
}

void Scheduler::resumeTarget(Node* target) {
    auto found = targets_.find(target);
    if (found == targets_.end()) {
        return;
    }
    if (found->second.updateSlot >= 0) {
        updates_[static_cast<std::size_t>(found->second.updateSlot)].paused = false;
    }
    for (Timer* timer : found->second.timers) {
        timer->paused = false;
    }
}

void Scheduler::unscheduleAll() {
    for (UpdateEntry& entry : updates_) {
        entry.removed = true;
    }
    for (auto& timer : timers_) {
        timer->removed = true;
    }
    removedCount_ = updates_.size() + timers_.size();
    targets_.clear();
    if (walking_ == 0) {
        compact();
    }
}

std::size_t Scheduler::size() const {
    std::size_t count = 0;
    for (const auto& [target, entries] : targets_) {
        count += (entries.updateSlot >= 0 ? 1 : 0) + entries.timers.size();
    }
    return count;
}

// ---- the frame -----------------------------------------------------------------------------------

void Scheduler::update(float dt) {
    ++walking_;
    // What is scheduled while the frame runs starts counting on the next frame.
    const std::size_t updateCount = updates_.size();
    const std::size_t timerCount = timers_.size();
    runUpdates(updateCount, dt);
    runTimers(timerCount, dt);
    --walking_;
    if (walking_ == 0) {
        compact();
    }
}

void Scheduler::runUpdates(std::size_t count, float dt) {
    for (std::size_t i = 0; i < count; ++i) {
        // Re-read every time: an update may cancel entries, or remove and free no node (removal
        // only autoreleases), so a cancelled entry is simply skipped.
        const UpdateEntry& entry = updates_[i];
        if (entry.removed || entry.paused) {
            continue;
        }
        Node* target = entry.target;
        target->update(dt);
    }
}

void Scheduler::runTimers(std::size_t count, float dt) {
    for (std::size_t i = 0; i < count; ++i) {
        Timer* timer = timers_[i].get();
        if (timer->removed || timer->paused) {
            continue;
        }
        timer->elapsed += dt;
        if (timer->interval <= 0) {
            std::function<void(float)> callback = timer->callback;
            timer->elapsed = 0;
            callback(dt);
            continue;
        }
        if (timer->elapsed < timer->interval - kTimeEpsilon) {
            continue;
        }
        // The callback hears the time since it last fired; the part beyond the interval is carried
        // to the next firing (within the tolerance it is rounding and is dropped). One firing per
        // frame at most: a timer shorter than a frame does not fire in bursts.
        float since = static_cast<float>(timer->elapsed);
        timer->elapsed -= timer->interval;
        if (timer->elapsed < kTimeEpsilon) {
            timer->elapsed = 0;
        } else if (timer->elapsed >= timer->interval) {
            timer->elapsed = std::fmod(timer->elapsed, static_cast<double>(timer->interval));
        }
        // Called through a copy: the callback may unschedule (and so replace) its own timer.
        std::function<void(float)> callback = timer->callback;
        callback(since);
    }
}

// Dropping cancelled entries moves the lists, which a walk must not see; outside a walk it waits
// until they are half of the lists, so that cancelling many entries costs no more than each one.
void Scheduler::compactIfWorthIt() {
    if (walking_ == 0 && removedCount_ * 2 > updates_.size() + timers_.size()) {
        compact();
    }
}

void Scheduler::compact() {
    if (removedCount_ == 0) {
        return;
    }
    removedCount_ = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].removed) {
            continue;
        }
        targets_[updates_[i].target].updateSlot = static_cast<std::ptrdiff_t>(kept);
        updates_[kept++] = updates_[i];
    }
    updates_.resize(kept);
    std::erase_if(timers_, [](const std::unique_ptr<Timer>& timer) { return timer->removed; });
}

} // namespace engine
