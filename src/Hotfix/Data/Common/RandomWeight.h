// The one weighted-draw table of the game data: values with weights, from which a draw returns a
// value with a probability proportional to its weight. Card, hero, reward-box, rogue and shop
// choices all go through it.
//
// What callers rely on:
// - Order: the constructor walks the given list from its last element to its first, so the table's
//   entry 0 is the given list's last element (At(0) returns it). Add appends at the end.
// - The draw: one number r is taken from the source over the closed range [0, total] first, even
//   from an empty table; then the entries are walked in the table's order and the first one with
//   r < Weight (strictly) is the result, r being lowered by each passed entry's weight. So a value
//   on the boundary of two entries goes to the later one, an entry of weight 0 is never drawn
//   (while no weight before it is negative), and r equal to the total is taken by no entry.
// - None: the draw answers none (nullptr, or an empty optional for the value forms) for an empty
//   table, for a table whose weights are all 0 and for r equal to the total. Callers handle it;
//   nothing is changed then.
// - Weights are not validated: zero and negative weights are kept as given.
// - The table owns its entries; RandomData() hands out a pointer to one of them, valid until that
//   entry is removed or the table is gone. Remove(entry) takes only such pointers.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Hotfix/Data/Common/RandomData.h"
#include "Hotfix/Data/Common/RandomSource.h"

namespace Hotfix {

template <class T>
class RandomWeight {
public:
    RandomWeight() = default;
    // The table's own entries made from `list`, last element first.
    explicit RandomWeight(const std::vector<Hotfix::RandomData<T>>& list) {
        _list.reserve(list.size());
        for (size_t i = list.size(); i-- > 0;) {
            _total += list[i].Weight;
            _list.push_back(std::make_unique<Hotfix::RandomData<T>>(list[i].Data, list[i].Weight));
        }
    }

    int32_t Count() const { return static_cast<int32_t>(_list.size()); }
    float Total() const { return _total; }
    // The value at `idx` in the table's order; T's default value outside the table.
    T At(int32_t idx) const {
        if (idx < 0 || idx >= Count()) return T{};
        return _list[static_cast<size_t>(idx)]->Data;
    }

    void Add(T data, int32_t weight) {
        _list.push_back(std::make_unique<Hotfix::RandomData<T>>(std::move(data), static_cast<float>(weight)));
        _total += static_cast<float>(weight);
    }
    // Removes the first entry, in the table's order, whose value equals `data`; nothing when none does.
    void Remove(const T& data) {
        for (const std::unique_ptr<Hotfix::RandomData<T>>& e : _list) {
            if (e->Data == data) {
                Remove(e.get());
                return;
            }
        }
    }
    // Removes that entry of this table; a pointer that is not one of the table's changes nothing.
    void Remove(const Hotfix::RandomData<T>* entry) {
        for (auto it = _list.begin(); it != _list.end(); ++it) {
            if (it->get() != entry) continue;
            _total -= (*it)->Weight;
            _list.erase(it);
            return;
        }
    }

    // The drawn entry, or nullptr for none (see the header comment).
    const Hotfix::RandomData<T>* RandomData(RandomSource& source = RandomSource::Shared()) const {
        float r = source.Range(0.0f, _total);
        for (const std::unique_ptr<Hotfix::RandomData<T>>& e : _list) {
            if (r < e->Weight) return e.get();
            r -= e->Weight;
        }
        return nullptr;
    }
    // The drawn value, or none.
    std::optional<T> Random(RandomSource& source = RandomSource::Shared()) const {
        const Hotfix::RandomData<T>* e = RandomData(source);
        if (!e) return std::nullopt;
        return e->Data;
    }
    // Draws without putting back: the drawn entry leaves the table. None changes nothing.
    std::optional<T> RandomRemove(RandomSource& source = RandomSource::Shared()) {
        const Hotfix::RandomData<T>* e = RandomData(source);
        if (!e) return std::nullopt;
        T data = e->Data;
        Remove(e);
        return data;
    }

private:
    std::vector<std::unique_ptr<Hotfix::RandomData<T>>> _list;
    float _total = 0;
};

}  // namespace Hotfix
