#pragma once

#include "engine/base/ref.h"

#include <cstddef>
#include <utility>

namespace engine {

// An owning pointer to a reference-counted object: it retains what it holds and releases it when it
// lets go. Containers of engine objects (the live map segments, the running actions) hold these.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    explicit RefPtr(T* object) : object_(object) { retainHeld(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainHeld(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& other) : object_(other.get()) { retainHeld(); }
    ~RefPtr() { releaseHeld(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseHeld();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }

    void reset(T* object = nullptr) {
        if (object != nullptr) {
            object->retain();
        }
        releaseHeld();
        object_ = object;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    void retainHeld() {
        if (object_ != nullptr) {
            object_->retain();
        }
    }
    void releaseHeld() {
        if (object_ != nullptr) {
            object_->release();
        }
    }

    T* object_ = nullptr;
};

} // namespace engine
