// A map AttributeType -> float that enumerates in insertion order: the base attributes of a
// fighter, a skill's or a buff's own attributes, and the bonus tables of the battle.
//
// Fixed-size storage (one slot per attribute type, no heap): reads and additions are array accesses,
// so the attribute reads of every hit allocate nothing, and copying a map copies its values.
#pragma once

#include <array>
#include <cstdint>

#include "Game/Data/AttributeType.h"

namespace Game {

class AttributeMap {
public:
    struct Entry {
        AttributeType type;
        float value;
    };

    AttributeMap() { m_slot.fill(kAbsent); }

    bool Contains(AttributeType type) const { return m_slot[Index(type)] != kAbsent; }
    // The value, 0 when absent.
    float Get(AttributeType type) const { return Contains(type) ? m_values[Index(type)] : 0.0f; }
    // True and the value when present; false and 0 otherwise.
    bool TryGet(AttributeType type, float& value) const;
    // += value; an absent entry is created with `value` (at the end of the order).
    void Add(AttributeType type, float value);
    // = value; an absent entry is created at the end of the order.
    void Set(AttributeType type, float value);
    bool Remove(AttributeType type);
    void Clear();

    int32_t Count() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    // Entries in insertion order, 0 <= i < Count().
    Entry At(int32_t i) const {
        AttributeType t = m_order[static_cast<size_t>(i)];
        return {t, m_values[Index(t)]};
    }

private:
    static constexpr int8_t kAbsent = -1;
    static size_t Index(AttributeType t) { return static_cast<size_t>(t); }

    std::array<float, kAttributeTypeCount> m_values{};
    std::array<int8_t, kAttributeTypeCount> m_slot{};  // position in m_order, or kAbsent
    std::array<AttributeType, kAttributeTypeCount> m_order{};
    int32_t m_count = 0;
};

}  // namespace Game
