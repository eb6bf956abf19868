#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class ActionInterval;
class Node;

// Steps every running action once a frame, in the order the actions were started. It retains each
// action and its target while the action runs, and hands both to the autorelease pool when the
// action stops, so neither is freed before the end of the frame. Stopping or removing from inside a
// step is safe: a stopped action is never stepped again, not even later in the same frame, and an
// action started during the frame's walk first steps on the next frame.
class ActionManager {
public:
    static ActionManager& shared();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // One frame: every running, unpaused action steps by dt.
    void update(float dt);
    // Drops every action (the Director's end, test tear-down).
    void removeAllActions();
    std::size_t size() const;

private:
    // Why the frame's walk passes an entry by. Removed: stopped, and dropped from the list once no
    // walk is under way.
    enum SkipReason : std::uint8_t { kPaused = 1, kRemoved = 2 };

    // One running action: what it is and what it runs on, read when it takes a whole step.
    struct Entry {
        Action* action = nullptr;
        Node* target = nullptr;
        // Whose clock a steady span advances (Timing::leaf says whether there is one).
        ActionInterval* clock = nullptr;
    };
    // The timing of one running action, side by side with every other's and in the same order as
    // the entries: most frames of most actions read nothing but this, the action that shows the
    // new time, and its node. One cache line each.
    struct alignas(64) Timing {
        // The steady span (Action::SteadySpan) the frames are in; null `leaf` when there is none
        // and the next frame takes the whole step.
        Action* leaf = nullptr;
        // The clock's seconds, its end (less the time tolerance) and 1 / its duration.
        double elapsed = 0;
        double clockDoneAt = 0;
        double clockInverse = 0;
        double partBegin = 0;
        double partEnd = 0;
        double partInverse = 0;
        float clockDuration = 0;
        bool throughPart = false;
        // SkipReason bits, in one byte so that the walk tests each entry once.
        std::uint8_t skip = 0;

        bool removed() const { return (skip & kRemoved) != 0; }
        void setPaused(bool paused) {
            skip = static_cast<std::uint8_t>(paused ? skip | kPaused : skip & ~kPaused);
        }
    };

    static_assert(sizeof(Timing) == 64, "one cache line of timing per running action");

    ActionManager() = default;
    ~ActionManager();
    void stopEntry(std::ptrdiff_t slot);
    // Runs one steady frame of `entry`; false when the frame leaves the span (nothing was done).
    static bool stepSteady(Timing& timing, float dt);
    // Gives the clock back to its action before the action steps or stops.
    void endSpan(std::size_t slot);
    void beginSpan(std::size_t slot);
    void stepWhole(std::size_t slot, float dt);
    void dropRemoved();

    std::vector<Entry> running_;
    std::vector<Timing> timing_;
    // The running actions of each target, in start order (for tags, counts and pausing).
    std::unordered_map<const Node*, std::vector<Action*>> byTarget_;
    std::size_t removedCount_ = 0;
    int walking_ = 0;
};

} // namespace engine
