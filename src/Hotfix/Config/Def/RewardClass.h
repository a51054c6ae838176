// An item reward or cost of the tables: Num of item Id. The element of every reward list column
// ({Id, Num} cells), filled by the table reader's JSON step.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

namespace Hotfix {

struct RewardClass {
    int32_t Id = 0;
    int32_t Num = 0;

    RewardClass() = default;
    RewardClass(int32_t id, int32_t num) : Id(id), Num(num) {}

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(RewardClass, Id, Num)
};

}  // namespace Hotfix
