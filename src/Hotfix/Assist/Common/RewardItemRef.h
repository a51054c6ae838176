// A reward entry with its claim state. (The item model has a RewardStatus of its own, with other
// values; this one belongs to the assist utilities.)
#pragma once

#include <cstdint>

namespace Hotfix::Assist {

enum class RewardStatus : int32_t { NotYetAvailable = 0, NotClaimed = 1, Claimed = 2 };

struct RewardItemRef {
    int32_t ItemID = 0;
    int32_t Num = 0;
    RewardStatus Status = RewardStatus::NotYetAvailable;

    RewardItemRef() = default;
    RewardItemRef(int32_t id, int32_t num) : ItemID(id), Num(num), Status(RewardStatus::NotYetAvailable) {}
    bool operator==(const RewardItemRef&) const = default;
};

}  // namespace Hotfix::Assist
