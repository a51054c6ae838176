// The item kinds the item model routes by (the Type column of the item table); any other value is a
// plain counted item.
#pragma once

#include <cstdint>

namespace Hotfix {

struct ItemKind {
    ItemKind() = delete;

    static constexpr int32_t HeroClip = 2;   // hero shards: handed to the hero model
    static constexpr int32_t Card = 3;       // a card: the first copy unlocks it
    static constexpr int32_t RandomBox = 4;  // a random reward box, opened by ConvertItems
    static constexpr int32_t RoleEquip = 5;  // role equipment: handed to the role equipment model
};

}  // namespace Hotfix
