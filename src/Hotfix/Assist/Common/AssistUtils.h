// Merging of item lists: one entry per item id, in the order of each id's first appearance, with
// the sum of the counts of every entry of that id. The given list is copied, never changed.
// Counts add in 64 bits and are held to the 32-bit range, so a long list cannot wrap a sum into a
// negative count.
#pragma once

#include <optional>
#include <vector>

#include "Hotfix/Assist/Common/ItemRef.h"
#include "Hotfix/Config/Def/RewardClass.h"

namespace Hotfix::Assist {

class AssistUtils {
public:
    AssistUtils() = delete;

    static std::vector<ItemRef> MergeItems(const std::vector<ItemRef>& items);
    // None for no list.
    static std::optional<std::vector<ItemRef>> MergeItems(const std::vector<ItemRef>* items);
    // The same for the reward lists of the tables ({Id, Num}).
    static std::vector<RewardClass> MergeItems(const std::vector<RewardClass>& items);
};

}  // namespace Hotfix::Assist
