#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// Reference-counted base of every engine object. An object starts with one
// reference owned by whoever created it.
class Ref {
public:
    Ref() = default;
    virtual ~Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++m_refs; }
    void release();
    // Hands the creation reference to the pool; it is dropped when the pool drains.
    Ref* autorelease();
    unsigned refCount() const { return m_refs; }

private:
    unsigned m_refs = 1;
};

// Objects whose release is deferred to the end of the current frame.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void add(Ref* obj) { m_objects.push_back(obj); }
    // Releases everything added so far (objects added while draining wait for the next drain).
    void drain();
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

template <class T>
T* autoreleased(T* obj) {
    if (obj) obj->autorelease();
    return obj;
}

inline void safeRelease(Ref* obj) {
    if (obj) obj->release();
}

// Retains the new value before releasing the old one, so self-assignment is safe.
template <class T, class U>
void assignRetained(T*& slot, U* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
