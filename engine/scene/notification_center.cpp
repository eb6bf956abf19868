/*
 * Keeps observers in one list in order of addition and delivers a post by calling the matching
 * callbacks before postNotification returns. Removal only marks an entry, and compact() erases
 * marked entries once no post is under way, so the indices of a running walk stay valid. Lookups
 * pass over marked entries, so a target that removed itself during a post can add itself again at
 * once.
 */
#include "engine/scene/notification_center.h"

#include "engine/base/log.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter centre;
    return centre;
}

void NotificationCenter::addObserver(Ref* target, const std::string& name,
                                     std::function<void(Ref*)> callback) {
    if (target == nullptr || !callback) {
        logf("NotificationCenter::addObserver: no target or no callback for \"%s\"", name.c_str());
        return;
    }
    if (hasObserver(target, name)) {
        logf("NotificationCenter::addObserver: the target already observes \"%s\"", name.c_str());
        return;
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->callback = std::move(callback);
    observers_.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    for (auto& observer : observers_) {
        if (!observer->removed && observer->target == target && observer->name == name) {
            observer->removed = true;
            // Outside a post this erases from the list being looped over, so the return must
            // follow directly.
            compact();
            return;
        }
    }
    logf("NotificationCenter::removeObserver: the target does not observe \"%s\"", name.c_str());
}

// Finding nothing is no error here: the result is 0 and nothing is logged.
std::size_t NotificationCenter::removeAllObservers(Ref* target) {
    std::size_t count = 0;
    for (auto& observer : observers_) {
        if (!observer->removed && observer->target == target) {
            observer->removed = true;
            ++count;
        }
    }
    compact();
    return count;
}

void NotificationCenter::removeAllObservers() {
    for (auto& observer : observers_) {
        observer->removed = true;
    }
    compact();
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A depth, not a flag, because a callback may post too: an inner post takes it from 1 to 2 and
    // back, and its compact() erases nothing while the outer walk goes on.
    ++posting_;
    // Observers added during the post are past the end of this walk.
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A shared hold keeps the observer (and the callback now running) alive even if the
        // callback removes it.
        std::shared_ptr<Observer> observer = observers_[i];
        // The mark is read just before the call, so a removal made by an earlier callback in this
        // walk takes effect.
        if (!observer->removed && observer->name == name) {
            observer->callback(object);
        }
    }
    --posting_;
    compact();
}

bool NotificationCenter::hasObserver(const Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& observer) {
        return !observer->removed && observer->target == target && observer->name == name;
    });
}

std::size_t NotificationCenter::observerCount() const {
    return static_cast<std::size_t>(std::count_if(observers_.begin(), observers_.end(),
                                                  [](const auto& observer) { return !observer->removed; }));
}

void NotificationCenter::compact() {
    if (posting_ == 0) {
        std::erase_if(observers_,
                      [](const std::shared_ptr<Observer>& observer) { return observer->removed; });
    }
}

} // namespace engine
