#include "engine/base/ref.h"

#include "engine/base/log.h"

#include <vector>

namespace engine {
namespace {

std::vector<Ref*>& pendingReleases() {
    static std::vector<Ref*> pending;
    return pending;
}

} // namespace

Ref::~Ref() = default;

void Ref::retain() {
    ++references_;
}

void Ref::release() {
    if (references_ == 0) {
        log("Ref::release: object already freed");
        return;
    }
    if (--references_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    if (object != nullptr) {
        pendingReleases().push_back(object);
    }
}

void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease others; swap the list out so those
    // land in the other list and go round again. Both lists keep their capacity, so a frame that
    // releases as much as the last one allocates nothing.
    auto& pending = pendingReleases();
    static std::vector<Ref*> batch;
    while (!pending.empty()) {
        batch.swap(pending);
        for (Ref* object : batch) {
            object->release();
        }
        batch.clear();
    }
}

std::size_t AutoreleasePool::size() {
    return pendingReleases().size();
}

} // namespace engine
