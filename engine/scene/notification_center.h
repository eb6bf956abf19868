#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications: an observer (a target, a name and a callback) hears every post of its name,
// with the object the poster gave (or null). Observers hear a post in the order they were added.
//
// The centre does not own its targets: a target removes its observers before it goes (the node
// that observes something removes them in its onExit or destructor). An observer removed during a
// post, itself or another, is not called again, not even later in that same post; one added during
// a post first hears the next post.
class NotificationCenter {
public:
    static NotificationCenter& shared();

    // The same target may observe a name once; a second add is refused with a log line.
    void addObserver(Ref* target, const std::string& name, std::function<void(Ref* object)> callback);
    void removeObserver(Ref* target, const std::string& name);
    // Removes every observer of `target`; returns how many there were.
    std::size_t removeAllObservers(Ref* target);
    // Forgets every observer (Director::reset).
    void removeAllObservers();
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(const Ref* target, const std::string& name) const;
    std::size_t observerCount() const;

private:
    struct Observer {
        Ref* target = nullptr;
        std::string name;
        std::function<void(Ref*)> callback;
        bool removed = false;
    };

    NotificationCenter() = default;
    void compact();

    std::vector<std::shared_ptr<Observer>> observers_;
    int posting_ = 0;
};

} // namespace engine
