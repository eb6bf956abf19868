#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Per-frame updates, in the order they were scheduled, then interval timers. Unscheduling, or
// removing nodes, from inside a callback is safe: an entry cancelled during a frame does not run
// again in that frame. An interval that is not a whole number of frames carries its remainder to the
// next firing, so an interval of 0.2 s at 60 frames per second fires on frames 12, 24, 36 …
class Scheduler {
public:
    static Scheduler& shared();

    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    void schedule(Node* target, const std::string& key, float interval, std::function<void(float)> callback,
                  bool paused);
    void unschedule(const std::string& key, Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void unscheduleAllForTarget(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Frame steps 2 and 3: per-frame updates, then the timers.
    void update(float dt);
    void unscheduleAll();

    // Entries now scheduled (per-frame updates plus timers), for tests and leak checks.
    std::size_t size() const;

private:
    struct UpdateEntry {
        Node* target = nullptr;
        bool paused = false;
        bool removed = false;
    };
    struct Timer {
        Node* target = nullptr;
        std::string key;
        float interval = 0;
        // Time gathered towards the next firing, in double so that sums of frame intervals land
        // on the frame they belong to.
        double elapsed = 0;
        std::function<void(float)> callback;
        bool paused = false;
        bool removed = false;
    };
    // What one target has scheduled.
    struct TargetEntries {
        std::ptrdiff_t updateSlot = -1;
        std::vector<Timer*> timers;
    };

    Scheduler() = default;
    ~Scheduler();
    void runUpdates(std::size_t count, float dt);
    void runTimers(std::size_t count, float dt);
    void removeUpdateAt(std::ptrdiff_t slot);
    void removeTimer(Timer* timer);
    Timer* findTimer(const std::string& key, const Node* target) const;
    void dropTargetIfEmpty(const Node* target);
    void compactIfWorthIt();
    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_map<const Node*, TargetEntries> targets_;
    std::size_t removedCount_ = 0;
    int walking_ = 0;
};

} // namespace engine
