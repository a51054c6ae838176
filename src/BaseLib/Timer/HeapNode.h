// One node of the keyed priority queue: a key, the value it stands for and its priority.
#pragma once

#include <utility>

namespace BaseLib {

template <class K, class V, class P>
struct HeapNode {
    K Key{};
    V Value{};
    P Priority{};

    HeapNode() = default;
    HeapNode(K key, V value, P priority) : Key(std::move(key)), Value(std::move(value)), Priority(std::move(priority)) {}
};

}  // namespace BaseLib
