#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Every engine object is reference counted. An object starts with one reference owned by whoever
// created it; `autorelease` hands that reference to the pool, which gives it back at the end of the
// frame. Parents retain their children, so a node that was added somewhere outlives the drain.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    // Puts one release off until the pool drains at the end of the frame; returns this.
    Ref* autorelease();

    unsigned referenceCount() const { return references_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned references_ = 1;
};

// Holds the references handed over by `autorelease` until the end of the frame. Drain order is the
// order of hand-over; an object released while draining may autorelease others, which are drained
// in the same call.
class AutoreleasePool {
public:
    static void add(Ref* object);
    static void drain();
    static std::size_t size();
};

// The create() pattern of every engine and game class: allocate, run the set-up `init(args…)`,
// and hand the object to the pool. When the set-up fails the object is destroyed and null returned.
// Classes built this way keep a public default constructor and a protected destructor.
template <class T, class... Args> T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// As createAutoreleased, with a step between construction and set-up (for classes whose set-up
// reads members that the factory chooses, such as the stage a play layer is built for).
template <class T, class Configure, class... Args>
T* createConfigured(Configure&& configure, Args&&... args) {
    T* object = new T();
    configure(*object);
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine
