#include "engine/base/ref.h"

#include <cassert>

namespace engine {

void RefCounted::release() {
    assert(m_refs > 0 && "released more often than retained");
    if (--m_refs == 0)
        delete this;
}

RefCounted* RefCounted::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain() {
    // Destructors may autorelease more objects; keep going until none is left.
    while (!m_objects.empty()) {
        std::vector<RefCounted*> batch;
        batch.swap(m_objects);
        for (RefCounted* object : batch)
            object->release();
    }
}

} // namespace engine
