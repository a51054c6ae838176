// A map that remembers the order in which its entries were added: lookups by key like a hash map,
// and by position like a list.
//
// Writes are serialised by a lock shared by every container of the same KeyT/ValueT combination;
// the lock is re-entrant, so a write that logs may be followed by a write from a log listener on the
// same thread. Reads take no lock and are safe only while no write runs.
//
// Absent values read as ValueT{} / KeyT{} (nullptr for pointers). Positional operations that fail
// "with the list's range check" throw std::out_of_range: GetValueAtNoCheck and GetKeyAtNoCheck out of
// range, GetKeyAt with a negative index, RemoveAt at or beyond Count, Insert beyond [0, Count]. No
// such failure changes the container.
//
// After Dispose the container is unusable: every read answers empty (false, -1, 0) and every write
// is ignored; nothing throws or crashes.
#pragma once

#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

template <class KeyT, class ValueT>
class DictionaryList {
public:
    DictionaryList() = default;
    ~DictionaryList() = default;
    DictionaryList(const DictionaryList&) = delete;
    DictionaryList& operator=(const DictionaryList&) = delete;

    // ---- reads (no lock)

    ValueT GetValue(const KeyT& key) const {
        auto it = _dic.find(key);
        return it != _dic.end() ? it->second : ValueT{};
    }

    bool TryGetValue(const KeyT& key, ValueT& value) const {
        auto it = _dic.find(key);
        if (it == _dic.end()) {
            value = ValueT{};
            return false;
        }
        value = it->second;
        return true;
    }

    bool HasKey(const KeyT& key) const { return _dic.find(key) != _dic.end(); }

    ValueT GetValueAt(int32_t index) const {
        if (index < 0 || index >= Count()) return ValueT{};
        return _list[static_cast<std::size_t>(index)];
    }

    ValueT GetValueAtNoCheck(int32_t index) const {
        if (_disposed) return ValueT{};
        CheckRange(index, Count(), "GetValueAtNoCheck");
        return _list[static_cast<std::size_t>(index)];
    }

    // Only the upper bound answers empty; a negative index throws std::out_of_range.
    KeyT GetKeyAt(int32_t idx) const {
        if (_disposed || idx >= Count()) return KeyT{};
        CheckRange(idx, Count(), "GetKeyAt");
        return _keyList[static_cast<std::size_t>(idx)];
    }

    KeyT GetKeyAtNoCheck(int32_t idx) const {
        if (_disposed) return KeyT{};
        CheckRange(idx, Count(), "GetKeyAtNoCheck");
        return _keyList[static_cast<std::size_t>(idx)];
    }

    int32_t IndexOfValue(const ValueT& value) const {
        for (std::size_t i = 0; i < _list.size(); ++i)
            if (_list[i] == value) return static_cast<int32_t>(i);
        return -1;
    }

    int32_t IndexOfKey(const KeyT& key) const {
        for (std::size_t i = 0; i < _keyList.size(); ++i)
            if (_keyList[i] == key) return static_cast<int32_t>(i);
        return -1;
    }

    int32_t Count() const { return static_cast<int32_t>(_dic.size()); }

    // ---- writes (under DataLocker)

    // Adds an entry at the end; an existing key keeps its position and gets the new value, and the
    // overwrite is logged as an error.
    void Add(const KeyT& key, const ValueT& value) {
        std::lock_guard lk(DataLocker);
        if (_disposed) return;
        const int32_t i = IndexOfKey(key);
        if (i < 0) {
            _dic[key] = value;
            _list.push_back(value);
            _keyList.push_back(key);
            return;
        }
        _dic[key] = value;
        _list[static_cast<std::size_t>(i)] = value;
        Logger::LogError("添加了相同key:" + Logger::ToText(key) + "," + Logger::ToText(value) + "数据将会被覆盖");
    }

    // Inserts at `index` when the key is absent; an existing key changes nothing (and logs nothing).
    void Insert(const KeyT& key, const ValueT& value, int32_t index) {
        std::lock_guard lk(DataLocker);
        if (_disposed || HasKey(key)) return;
        CheckRange(index, Count() + 1, "Insert");
        const auto at = static_cast<std::ptrdiff_t>(index);
        _list.insert(_list.begin() + at, value);
        _keyList.insert(_keyList.begin() + at, key);
        _dic[key] = value;
    }

    void UpdateValue(const KeyT& key, const ValueT& value) {
        std::lock_guard lk(DataLocker);
        if (_disposed) return;
        auto it = _dic.find(key);
        if (it == _dic.end()) return;
        it->second = value;
        const int32_t i = IndexOfKey(key);
        if (i >= 0) _list[static_cast<std::size_t>(i)] = value;
    }

    bool Remove(const KeyT& key) {
        std::lock_guard lk(DataLocker);
        if (_disposed) return false;
        const int32_t i = IndexOfKey(key);
        if (i < 0) return false;
        EraseAt(static_cast<std::size_t>(i));
        return true;
    }

    // A negative index answers false; an index at or beyond Count throws std::out_of_range.
    bool RemoveAt(int32_t index) {
        std::lock_guard lk(DataLocker);
        if (_disposed || index < 0) return false;
        CheckRange(index, Count(), "RemoveAt");
        EraseAt(static_cast<std::size_t>(index));
        return true;
    }

    void Clear() {
        std::lock_guard lk(DataLocker);
        _dic.clear();
        _list.clear();
        _keyList.clear();
    }

    // Clears and drops the storage; the container is unusable afterwards (see the file comment).
    void Dispose() {
        std::lock_guard lk(DataLocker);
        _disposed = true;
        std::unordered_map<KeyT, ValueT>().swap(_dic);
        std::vector<ValueT>().swap(_list);
        std::vector<KeyT>().swap(_keyList);
    }
    bool IsDisposed() const { return _disposed; }

private:
    static void CheckRange(int32_t index, int32_t count, const char* what) {
        if (index < 0 || index >= count)
            throw std::out_of_range(std::string("DictionaryList.") + what + ": index " + std::to_string(index) +
                                    " out of range [0, " + std::to_string(count) + ")");
    }

    void EraseAt(std::size_t i) {
        _dic.erase(_keyList[i]);
        _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(i));
        _keyList.erase(_keyList.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // One lock per closed type, shared by all its instances.
    static inline std::recursive_mutex DataLocker;

    std::unordered_map<KeyT, ValueT> _dic;
    std::vector<ValueT> _list;
    std::vector<KeyT> _keyList;
    bool _disposed = false;
};

}  // namespace BaseLib
