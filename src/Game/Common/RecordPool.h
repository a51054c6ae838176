// A first-in first-out pool of records (hero, monster, bullet and buff records): Take hands out the
// oldest record given back, or a new one when none waits; Put gives one back. The records are
// shared, so a record taken out is owned by whoever holds it. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>

namespace Game {

template <class T>
class RecordPool {
public:
    std::shared_ptr<T> Take() {
        if (m_free.empty()) return std::make_shared<T>();
        std::shared_ptr<T> record = std::move(m_free.front());
        m_free.pop_front();
        return record;
    }
    void Put(std::shared_ptr<T> record) {
        if (record) m_free.push_back(std::move(record));
    }
    void Clear() { m_free.clear(); }
    size_t Count() const { return m_free.size(); }

private:
    std::deque<std::shared_ptr<T>> m_free;
};

}  // namespace Game
