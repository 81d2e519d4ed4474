#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// Intrusive reference count. A new object starts with one reference, owned by
/// whoever called `new`; factories hand that reference to the autorelease pool
/// (`autorelease()`), so the object lives until the end of the frame unless
/// someone (a parent node, an action manager, a RefPtr) retains it.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    void retain() { ++m_refs; }
    void release();
    /// Hands one reference to the pool; the pool releases it when drained.
    RefCounted* autorelease();
    int referenceCount() const { return m_refs; }

private:
    int m_refs = 1;
};

/// Pending releases, drained once per frame by the director.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();
    void add(RefCounted* object) { m_objects.push_back(object); }
    void drain();
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<RefCounted*> m_objects;
};

/// Creates T with `new`, autoreleases it and returns it, or nullptr when init() fails.
/// T needs a `bool init(Args...)`.
template <class T, class... Args> T* makeAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// Owning handle: retains on construction, releases on destruction.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_p(p) {
        if (m_p)
            m_p->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_p) {}
    RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    RefPtr& operator=(RefPtr o) {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~RefPtr() {
        if (m_p)
            m_p->release();
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const RefPtr& o) const { return m_p == o.m_p; }

private:
    T* m_p = nullptr;
};

} // namespace engine
