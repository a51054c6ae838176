// A first-in first-out pool of records (hero, monster, bullet and buff records): Take hands out the
// oldest record given back, or a new one when none waits; Put gives one back. The records are
// shared, so a record taken out is owned by whoever holds it. Main thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "Game/Common/FifoQueue.h"

namespace Game {

template <class T>
class RecordPool {
public:
    std::shared_ptr<T> Take() {
        if (m_free.Empty()) return std::make_shared<T>();
        return m_free.Pop();
    }
    void Put(std::shared_ptr<T> record) {
        if (record) m_free.Push(std::move(record));
    }
    void Clear() { m_free.Clear(); }
    size_t Count() const { return m_free.Size(); }

private:
    // Bullet records come and go every step: the queue allocates nothing once it has its room.
    FifoQueue<std::shared_ptr<T>> m_free;
};

}  // namespace Game
