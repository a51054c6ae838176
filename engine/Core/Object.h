// Base of everything the engine can destroy (scene objects, components, assets), and the weak
// reference that answers "is it destroyed?" after the object is gone.
#pragma once

#include <memory>

namespace engine {

struct ObjectLife {
    bool destroyed = false;
};

class Object {
public:
    Object() : m_life(std::make_shared<ObjectLife>()) {}
    virtual ~Object() { m_life->destroyed = true; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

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
