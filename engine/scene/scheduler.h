#pragma once

#include <cstddef>
#include <functional>
#include <string>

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
};

} // namespace engine
