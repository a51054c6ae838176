// One entry of a weighted draw table (RandomWeight): a value and its weight. Entries are compared
// by identity; the class defines no equality of its own.
#pragma once

#include <utility>

namespace Hotfix {

template <class T>
class RandomData {
public:
    RandomData(T data, float weight) : Data(std::move(data)), Weight(weight) {}

    T Data;
    float Weight;
};

}  // namespace Hotfix
