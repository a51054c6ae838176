// An item and a count, as the assist utilities pass them around (AssistUtils::MergeItems).
#pragma once

#include <cstdint>

namespace Hotfix::Assist {

struct ItemRef {
    int32_t ItemId = 0;
    int32_t Num = 0;

    ItemRef() = default;
    ItemRef(int32_t id, int32_t num) : ItemId(id), Num(num) {}
    bool operator==(const ItemRef&) const = default;
};

}  // namespace Hotfix::Assist
