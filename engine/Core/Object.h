// Base of everything the engine can destroy (scene objects, components, assets), and the weak
// reference that answers "is it destroyed?" after the object is gone.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "engine/Support/SmallObjectPool.h"

namespace engine {

struct ObjectLife {
    bool destroyed = false;
};

class Object {
public:
    Object() : m_life(std::allocate_shared<ObjectLife>(SmallPoolAllocator<ObjectLife>())) {}
    virtual ~Object() { m_life->destroyed = true; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Objects come and go in bursts (a wave of monsters, their effects): those made with `new` (or
    // make_unique) take their memory from the small-object pool. The virtual destructor hands the
    // real size of the object to the sized delete. Over-aligned types keep the heap's aligned form.
    static void* operator new(std::size_t size) { return SmallObjectPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { SmallObjectPool::Deallocate(p, size); }
    static void* operator new(std::size_t size, std::align_val_t al) { return ::operator new(size, al); }
    static void operator delete(void* p, std::align_val_t al) noexcept { ::operator delete(p, al); }

    // True once the object has really been destroyed (a deferred destroy becomes real at the end of
    // the frame); a Ref keeps answering after the memory is gone.
    bool IsDestroyed() const { return m_life->destroyed; }
    const std::shared_ptr<ObjectLife>& Life() const { return m_life; }

protected:
    void MarkDestroyed() { m_life->destroyed = true; }

private:
    std::shared_ptr<ObjectLife> m_life;
};

// A reference that knows whether its object still lives. Get() is nullptr once it is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : m_ptr(obj), m_life(obj ? obj->Life() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& o) : m_ptr(o.Get()), m_life(o.Get() ? o.Get()->Life() : nullptr) {}

    bool Alive() const { return m_ptr && m_life && !m_life->destroyed; }
    T* Get() const { return Alive() ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Alive(); }
    void Reset() {
        m_ptr = nullptr;
        m_life.reset();
    }
    // Identity comparison, valid also after destruction.
    bool operator==(const Ref& o) const { return m_ptr == o.m_ptr; }
    bool operator==(const T* p) const { return m_ptr == p; }
    const T* Raw() const { return m_ptr; }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<ObjectLife> m_life;
};

}  // namespace engine
