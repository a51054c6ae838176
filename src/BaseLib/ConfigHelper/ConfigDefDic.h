// The rows of one table keyed by their ID, enumerated in file order. Owns the row records; their
// addresses stay valid until the table is cleared.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace BaseLib {

template <class Def>
class ConfigDefDic {
public:
    // nullptr when no row has that id.
    const Def* Get(int32_t id) const {
        auto it = m_index.find(id);
        return it == m_index.end() ? nullptr : &m_rows[it->second];
    }
    bool Contains(int32_t id) const { return m_index.count(id) != 0; }
    size_t Size() const { return m_rows.size(); }
    bool Empty() const { return m_rows.empty(); }
    void Clear() {
        m_rows.clear();
        m_index.clear();
    }
    void Reserve(size_t rows) { m_index.reserve(rows); }
    // Adds the row under its ID; false when that ID is present (the row is not added).
    bool Add(Def&& row) {
        int32_t id = row.ID;
        if (!m_index.emplace(id, m_rows.size()).second) return false;
        m_rows.push_back(std::move(row));
        return true;
    }
    // Rows in file order.
    auto begin() const { return m_rows.cbegin(); }
    auto end() const { return m_rows.cend(); }

private:
    std::deque<Def> m_rows;
    std::unordered_map<int32_t, size_t> m_index;
};

}  // namespace BaseLib
