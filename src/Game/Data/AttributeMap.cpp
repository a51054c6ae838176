/*
 * Keeps values indexed by attribute type, while two arrays that mirror each other hold the
 * insertion order. For each position p below m_count, m_slot of the type in m_order[p] equals p.
 * Types are not range-checked here, so callers must pass 0 to 76.
 */
#include "Game/Data/AttributeMap.h"

namespace Game {

bool AttributeMap::TryGet(AttributeType type, float& value) const {
    if (!Contains(type)) {
        value = 0;
        return false;
    }
    value = m_values[Index(type)];
    return true;
}

void AttributeMap::Add(AttributeType type, float value) {
    if (Contains(type)) {
        m_values[Index(type)] += value;
        return;
    }
    Set(type, value);
}

void AttributeMap::Set(AttributeType type, float value) {
    const size_t i = Index(type);
    if (m_slot[i] == kAbsent) {
        m_slot[i] = static_cast<int8_t>(m_count);
        m_order[static_cast<size_t>(m_count)] = type;
        ++m_count;
    }
    m_values[i] = value;
}

bool AttributeMap::Remove(AttributeType type) {
    const size_t i = Index(type);
    if (m_slot[i] == kAbsent) return false;
    // Closes the gap to keep the order: removing A from A, B, C moves B to 0 and C to 1.
    for (int32_t p = m_slot[i]; p + 1 < m_count; ++p) {
        AttributeType next = m_order[static_cast<size_t>(p + 1)];
        m_order[static_cast<size_t>(p)] = next;
        m_slot[Index(next)] = static_cast<int8_t>(p);
    }
    m_slot[i] = kAbsent;
    m_values[i] = 0;
    --m_count;
    return true;
}

void AttributeMap::Clear() {
    for (int32_t p = 0; p < m_count; ++p) {
        size_t i = Index(m_order[static_cast<size_t>(p)]);
        m_slot[i] = kAbsent;
        m_values[i] = 0;
    }
    m_count = 0;
}

}  // namespace Game
