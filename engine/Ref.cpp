/*
 * Deletes objects when their count reaches zero, and defers releases through a shared pool.
 */
#include "engine/Ref.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    assert(m_refs > 0);
    if (--m_refs == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Swapping first keeps this loop valid if a destructor autoreleases more objects.
    std::vector<Ref*> batch;
    batch.swap(m_objects);
    for (Ref* obj : batch) obj->release();
}

}  // namespace engine
