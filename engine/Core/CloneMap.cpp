#include "engine/Core/CloneMap.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace engine {

namespace {

// The buffers of the maps alive now (the first `used` of them) and of earlier ones, kept with their
// room.
struct Buffers {
    std::vector<std::unique_ptr<std::vector<CloneMap::Entry>>> all;
    size_t used = 0;
};

Buffers& Kept() {
    static Buffers buffers;
    return buffers;
}

bool Before(const CloneMap::Entry& a, const CloneMap::Entry& b) {
    return a.original != b.original ? std::less<const Object*>()(a.original, b.original) : a.seq < b.seq;
}

}  // namespace

CloneMap::CloneMap() {
    Buffers& b = Kept();
    if (b.used == b.all.size()) {
        b.all.push_back(std::make_unique<std::vector<Entry>>());
        b.all.back()->reserve(64);
    }
    m_entries = b.all[b.used++].get();
    m_entries->clear();
}

CloneMap::~CloneMap() {
    m_entries->clear();
    --Kept().used;
}

void CloneMap::Add(const Object* original, Object* copy) {
    m_entries->push_back({original, copy, static_cast<uint32_t>(m_entries->size())});
    m_sorted = false;
}

Object* CloneMap::Find(const Object* original) const {
    std::vector<Entry>& entries = *m_entries;
    if (!m_sorted) {
        std::sort(entries.begin(), entries.end(), Before);
        m_sorted = true;
    }
    // The last entry of `original`: the one before the first that sorts after all of its entries.
    auto it = std::upper_bound(entries.begin(), entries.end(), original,
                               [](const Object* o, const Entry& e) { return std::less<const Object*>()(o, e.original); });
    if (it == entries.begin() || (it - 1)->original != original) return nullptr;
    return (it - 1)->copy;
}

}  // namespace engine
