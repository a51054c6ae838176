// The equipment of the role hero (the player's own hero): four slots, each wearing one piece and
// with a level of its own that raises the worn piece's attribute; spare pieces counted per id, three
// of which merge into the piece their row names. The piece in slot 0 is the weapon: it decides the
// role hero's skill, and pieces of quality 3 and above add bonuses to that skill in battle.
//
// What callers rely on:
// - A slot level rises only when its materials were spent (SlotLevelUp answers whether it rose).
// - A slot is never empty: wearing a piece puts the old one back among the spares.
// - Slot indexes outside 0 to 3 read as 0 and change nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Game/Data/AttributeMap.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

struct HeroDef;
class RoleData;

class RoleModel : public ModelBase<RoleModel> {
public:
    static constexpr int32_t kSlots = 4;
    static constexpr int32_t RoleHeroId = 2001;

    int32_t GetSlotLevel(int32_t slotIdx) const;
    int32_t GetSlotEquip(int32_t slotIdx) const;
    // The slot's material item (RoleClip1 to RoleClip4).
    static int32_t GetItemClip(int32_t slotIdx);
    // Materials that raise a slot from `level`: the smallest whole number not below level / 2.
    static int32_t GetLevelUpCost(int32_t level);
    bool CheckLevelUp(int32_t slotIdx);
    // Spends `cost` of `itemId` and raises the slot by one; false, changing nothing, when the spend
    // is refused.
    bool SlotLevelUp(int32_t idx, int32_t itemId, int32_t cost);

    void AddRoleEquip(int32_t id, int32_t num, bool notify);
    // Every spare piece, one id per piece: higher quality first, then lower id.
    std::vector<int32_t> GetEquipList() const;
    bool HasEquipMerge() const;
    void MergeEquip();
    void ReplaceSlotEquip(int32_t slotIdx, int32_t equipId);

    static float GetAttributeValue(int32_t equipId, int32_t level);
    static const HeroDef* GetRoleDef();
    // The weapon's skill id and the role hero's skin.
    std::pair<int32_t, int32_t> GetWeaponSkill() const;
    Game::AttributeMap GetEquipAttrs() const;
    // Adds the quality bonuses of the worn pieces to the weapon skill for the current battle.
    void ApplyQualityAddition() const;
    bool GetRoleRed();

protected:
    void DoInit() override;

private:
    friend ModelBase<RoleModel>;
    RoleModel() = default;

    static bool ValidSlot(int32_t slotIdx) { return slotIdx >= 0 && slotIdx < kSlots; }
    void RaiseEquipEvents();

    RoleData* _roleData = nullptr;
};

}  // namespace Hotfix
