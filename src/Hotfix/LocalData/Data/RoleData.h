// The player's own role hero in the saved record: four equipment slots (role equipment model).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/LocalData/SerializeData.h"

namespace Hotfix {

class RoleData : public SerializeData {
public:
    std::array<int32_t, 4> slotsLevel{1, 1, 1, 1};
    std::array<int32_t, 4> slotsEquip{10011, 11011, 12011, 13011};  // item id worn in each slot
    std::vector<ItemData> EquipList;  // equipment owned

    template <class V>
    void Fields(V& v) {
        v("slotsLevel", slotsLevel);
        v("slotsEquip", slotsEquip);
        v("EquipList", EquipList);
    }
};

}  // namespace Hotfix
