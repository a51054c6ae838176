/*
 * Merges lists of id and count pairs through one template that serves both entry types, ItemRef
 * and RewardClass. For example (1, 5), (2, 3), (1, 4) becomes (1, 9), (2, 3).
 */
#include "Hotfix/Assist/Common/AssistUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Hotfix::Assist {

namespace {

// `Id` and `Num` name the id and the count member of the entry type.
template <class Entry, auto Id, auto Num>
std::vector<Entry> Merge(const std::vector<Entry>& items) {
    std::vector<Entry> merged;
    std::vector<int64_t> sums;  // beside `merged`, so that no sum wraps while it grows
    for (const Entry& item : items) {
        // A linear search, so the cost grows with the entries times the distinct ids.
        auto it = std::find_if(merged.begin(), merged.end(), [&](const Entry& m) { return m.*Id == item.*Id; });
        if (it == merged.end()) {
            // Both vectors grow together, which keeps sums[i] the total of merged[i].
            merged.push_back(item);
            sums.push_back(item.*Num);
            continue;
        }
        sums[static_cast<size_t>(it - merged.begin())] += item.*Num;
    }
    // Two counts of 2,000,000,000 sum to 4,000,000,000 and are stored as 2,147,483,647.
    for (size_t i = 0; i < merged.size(); ++i)
        merged[i].*Num = static_cast<int32_t>(std::clamp<int64_t>(sums[i], std::numeric_limits<int32_t>::min(),
                                                                  std::numeric_limits<int32_t>::max()));
    return merged;
}

}  // namespace

std::vector<ItemRef> AssistUtils::MergeItems(const std::vector<ItemRef>& items) {
    return Merge<ItemRef, &ItemRef::ItemId, &ItemRef::Num>(items);
}

std::optional<std::vector<ItemRef>> AssistUtils::MergeItems(const std::vector<ItemRef>* items) {
    // No list gives nullopt, while an empty list gives an empty vector.
    if (!items) return std::nullopt;
    return MergeItems(*items);
}

std::vector<RewardClass> AssistUtils::MergeItems(const std::vector<RewardClass>& items) {
    return Merge<RewardClass, &RewardClass::Id, &RewardClass::Num>(items);
}

}  // namespace Hotfix::Assist
