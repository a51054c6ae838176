// A map that enumerates its entries in the order they were first added, for every battle table
// whose walk order shows in the results (attribute bonuses, groups, buffs, damage totals, bullet
// records): two runs of one battle then walk them alike, whatever the hashing does.
//
// Lookups go through a hash index; entries sit in one vector in insertion order. Erase keeps the
// order of the others (it moves the later entries down, so it costs the entries behind it).
// Pointers and references to values stay valid until the next insertion or erase.
//
// `Alloc` serves both the entries and the index (e.g. engine::SmallPoolAllocator for the tables of
// objects made in waves); it decides where the memory comes from, never the order or the lookups.
//
// Not thread-safe; the battle runs on the main thread.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Game {

template <class K, class V, class Hash = std::hash<K>, class Alloc = std::allocator<std::pair<K, V>>>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    // nullptr when the key is absent.
    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    bool Contains(const K& key) const { return m_index.find(key) != m_index.end(); }

    // The value of `key`, added at the end with a default value when absent.
    V& operator[](const K& key) {
        auto it = m_index.find(key);
        if (it != m_index.end()) return m_entries[it->second].second;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, V{});
        return m_entries.back().second;
    }
    // Adds the entry at the end unless the key is there; true when added.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) return false;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(key, std::move(value));
        return true;
    }
    // Sets the value; a new key goes to the end, an existing one keeps its place.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }

    bool Erase(const K& key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return false;
        const size_t pos = it->second;
        m_index.erase(it);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(pos));
        for (size_t i = pos; i < m_entries.size(); ++i) m_index[m_entries[i].first] = i;
        return true;
    }
    void Clear() {
        m_entries.clear();
        m_index.clear();
    }
    void Reserve(size_t n) {
        m_entries.reserve(n);
        m_index.reserve(n);
    }

    size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    // Entries by position, in insertion order.
    const Entry& At(size_t i) const { return m_entries[i]; }
    Entry& At(size_t i) { return m_entries[i]; }

    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.cbegin(); }
    auto end() const { return m_entries.cend(); }

private:
    using Traits = std::allocator_traits<Alloc>;
    std::vector<Entry, typename Traits::template rebind_alloc<Entry>> m_entries;
    std::unordered_map<K, size_t, Hash, std::equal_to<K>,
                       typename Traits::template rebind_alloc<std::pair<const K, size_t>>>
        m_index;
};

}  // namespace Game
