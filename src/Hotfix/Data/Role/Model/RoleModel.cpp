/*
 * Raises slot levels, swaps and merges equipment pieces, and turns the worn pieces into battle
 * attributes. Spare pieces lie in the saved record as stacks of id and count, apart from the
 * single id each slot holds as worn. A change is saved before the events that announce it, so
 * listeners can query the model again. For battle, GetEquipAttrs sums the pieces by slot level,
 * and ApplyQualityAddition adds bonuses to the skill that the piece in slot 0 brings. DoInit must
 * come before anything that reads `_roleData`.
 */
#include "Hotfix/Data/Role/Model/RoleModel.h"

#include <algorithm>
#include <cmath>

#include "Game/Common/BattleUtil.h"
#include "Game/Manager/SkillAttributesManager.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/Config/RoleEquipCategoryConfig.h"
#include "Hotfix/Config/RoleEquipConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Role/Event/RoleEvent.h"
#include "Hotfix/LocalData/Data/RoleData.h"
#include "Hotfix/LocalData/LocalDataManager.h"

namespace Hotfix {

namespace {

constexpr int32_t kNoMerge = -1;
constexpr int32_t kPiecesPerMerge = 3;
// Pieces of quality 3 and above bring bonus tiers: quality 3 the first, quality 6 all four.
constexpr int32_t kFirstTierQuality = 3;
constexpr int32_t kTiers = 4;

// Gives nullptr both for an unknown piece and for a category without a row, so callers need a
// single check.
const RoleEquipCategoryDef* CategoryOf(int32_t equipId) {
    const RoleEquipDef* row = RoleEquipConfig::Get(equipId);
    return row ? RoleEquipCategoryConfig::Get(row->Category) : nullptr;
}

// Points into the category row instead of copying its lists. Either optional may be empty, so both
// are tested before use.
struct Tier {
    const std::optional<std::vector<int32_t>>* skills;
    const std::optional<std::vector<AdditionClass>>* additions;
};

// `k` counts from 1, and a value outside 1 to 3 lands on the fourth tier; the caller keeps it
// within 1 to kTiers.
Tier TierOf(const RoleEquipCategoryDef& c, int32_t k) {
    switch (k) {
        case 1: return {&c.SkillList1, &c.Addition1};
        case 2: return {&c.SkillList2, &c.Addition2};
        case 3: return {&c.SkillList3, &c.Addition3};
        default: return {&c.SkillList4, &c.Addition4};
    }
}

}  // namespace

void RoleModel::DoInit() { _roleData = LocalDataManager::Instance().RoleData; }

// A slot index out of range reads as level 0, and likewise as piece 0 in GetSlotEquip, instead of
// reaching outside the stored arrays.
int32_t RoleModel::GetSlotLevel(int32_t slotIdx) const {
    return ValidSlot(slotIdx) ? _roleData->slotsLevel[static_cast<size_t>(slotIdx)] : 0;
}

int32_t RoleModel::GetSlotEquip(int32_t slotIdx) const {
    return ValidSlot(slotIdx) ? _roleData->slotsEquip[static_cast<size_t>(slotIdx)] : 0;
}

// Slots 0 to 2 each use their own material, found by counting up from RoleClip1, so those three
// ids must stay consecutive. The other slots share RoleClip4.
int32_t RoleModel::GetItemClip(int32_t slotIdx) {
    return slotIdx >= 0 && slotIdx <= 2 ? ItemID::RoleClip1 + slotIdx : ItemID::RoleClip4;
}

// Half the current level, rounded up: level 0 costs 0, level 1 costs 1, level 4 costs 2 and level
// 5 costs 3.
int32_t RoleModel::GetLevelUpCost(int32_t level) { return static_cast<int32_t>(std::ceil(level * 0.5)); }

bool RoleModel::CheckLevelUp(int32_t slotIdx) {
    return ItemModel::Instance().CheckItemEnough(GetItemClip(slotIdx), GetLevelUpCost(GetSlotLevel(slotIdx)));
}

bool RoleModel::SlotLevelUp(int32_t idx, int32_t itemId, int32_t cost) {
    if (!ValidSlot(idx)) return false;
    // The level rises only for materials actually spent; a level that costs nothing (level 0)
    // spends nothing.
    if (cost < 0) return false;
    if (cost > 0 && !ItemModel::Instance().UseItem(ItemModel::ItemPlacement::RoleSlotLevelUp, itemId, cost, true)) return false;
    // A reference into the record, so the analytics event reports the level after the raise.
    int32_t& level = _roleData->slotsLevel[static_cast<size_t>(idx)];
    ++level;
    _roleData->Save();
    DispatchEvent(RoleEvent::SlotLevelChange, idx);
    Report::Build("equip_update").AddProperties("slot_id", idx).AddProperties("level", level).Track();
    return true;
}

void RoleModel::RaiseEquipEvents() {
    DispatchEvent(RoleEvent::EquipChange);
    DispatchEvent(RoleEvent::RedChange);
}

// Keeps one stack per id: a known id only has its count raised. An append may move the list, so
// references and iterators into `EquipList` must not be kept across this call. MergeEquip passes
// `notify` as false and raises the events once at its end.
void RoleModel::AddRoleEquip(int32_t id, int32_t num, bool notify) {
    std::vector<ItemData>& spares = _roleData->EquipList;
    auto it = std::find_if(spares.begin(), spares.end(), [&](const ItemData& e) { return e.CId == id; });
    if (it != spares.end())
        it->Num += num;
    else
        spares.emplace_back(id, num);
    _roleData->Save();
    if (notify) RaiseEquipEvents();
}

// Unfolds the stacks into single pieces, so a stack of 3 gives the same id three times. Higher
// quality comes first and equal quality goes by rising id, which keeps the order the same from
// call to call. An id without a row sorts as quality 0.
std::vector<int32_t> RoleModel::GetEquipList() const {
    std::vector<int32_t> pieces;
    for (const ItemData& e : _roleData->EquipList)
        for (int32_t i = 0; i < e.Num; ++i) pieces.push_back(e.CId);
    auto quality = [](int32_t id) {
        const RoleEquipDef* row = RoleEquipConfig::Get(id);
        return row ? row->Quality : 0;
    };
    std::sort(pieces.begin(), pieces.end(), [&](int32_t a, int32_t b) {
        if (quality(a) != quality(b)) return quality(a) > quality(b);
        return a < b;
    });
    return pieces;
}

bool RoleModel::HasEquipMerge() const {
    for (const ItemData& e : _roleData->EquipList) {
        const RoleEquipDef* row = RoleEquipConfig::Get(e.CId);
        if (e.Num >= kPiecesPerMerge && (!row || row->MergeId != kNoMerge)) return true;
    }
    return false;
}

void RoleModel::MergeEquip() {
    std::vector<ItemData>& spares = _roleData->EquipList;
    std::vector<ItemData> results;
    std::vector<int32_t> merged;
    // Pieces made by this walk are merged by the next call, not by this one.
    for (ItemData& e : spares) {
        const RoleEquipDef* row = RoleEquipConfig::Get(e.CId);
        if (e.Num < kPiecesPerMerge || !row || row->MergeId == kNoMerge) continue;
        // Seven pieces give two results and leave one. The results wait in their own list because
        // adding them to `spares` here could move the list under the loop.
        results.emplace_back(row->MergeId, e.Num / kPiecesPerMerge);
        e.Num %= kPiecesPerMerge;
        merged.push_back(e.CId);
    }
    for (const ItemData& r : results) AddRoleEquip(r.CId, r.Num, false);
    // Runs after the results are added, so a stack emptied by its own merge but refilled by
    // another survives. If three A make a B while three B make a C, B falls to 0, rises to 1 and
    // stays; A is removed.
    std::erase_if(spares, [&](const ItemData& e) {
        return e.Num == 0 && std::find(merged.begin(), merged.end(), e.CId) != merged.end();
    });
    _roleData->Save();
    std::vector<ItemData> shown;
    for (const ItemData& r : results) {
        for (int32_t i = 0; i < r.Num; ++i) {
            // Results are split into single pieces, so the dialog gets one entry, and analytics
            // one event, for each piece made.
            shown.emplace_back(r.CId, 1);
            Report::Build("equip_combine").AddProperties("equip_id", r.CId).Track();
        }
    }
    if (!shown.empty()) DataServices::Rewards(shown, RewardType::Item);
    RaiseEquipEvents();
}

void RoleModel::ReplaceSlotEquip(int32_t slotIdx, int32_t equipId) {
    if (!ValidSlot(slotIdx)) return;
    std::vector<ItemData>& spares = _roleData->EquipList;
    auto spare = [&] { return std::find_if(spares.begin(), spares.end(), [&](const ItemData& e) { return e.CId == equipId; }); };
    // Checked before anything changes: a piece that is not among the spares leaves the slot and
    // the record as they were.
    if (spare() == spares.end() || spare()->Num <= 0) return;
    int32_t& worn = _roleData->slotsEquip[static_cast<size_t>(slotIdx)];
    // Copied because `worn` is a reference that is overwritten below, while analytics still needs
    // the earlier piece.
    const int32_t old = worn;
    AddRoleEquip(old, 1, true);  // may append: the spare is found again below
    worn = equipId;
    auto it = spare();
    // A used-up stack is removed instead of staying at 0. Putting on the same id as is worn evens
    // out: a count of 2 rises to 3 and returns to 2.
    if (--it->Num <= 0) spares.erase(it);
    _roleData->Save();
    DispatchEvent(RoleEvent::SlotEquipChange, slotIdx);
    RaiseEquipEvents();
    Report::Build("equip_exchange").AddProperties("equip_before", old).AddProperties("equip_after", equipId).Track();
}

// Grows in a straight line with the level: an initial value of 10 and a step of 2 give 20 at level
// 5. An unknown piece is worth 0.
float RoleModel::GetAttributeValue(int32_t equipId, int32_t level) {
    const RoleEquipDef* row = RoleEquipConfig::Get(equipId);
    return row ? row->InitValue + row->AddValue * static_cast<float>(level) : 0.0f;
}

const HeroDef* RoleModel::GetRoleDef() { return HeroConfig::Get(RoleHeroId); }

std::pair<int32_t, int32_t> RoleModel::GetWeaponSkill() const {
    const RoleEquipCategoryDef* category = CategoryOf(GetSlotEquip(0));
    const int32_t skill = category ? category->Skill : 0;
    // The second value follows from the skill alone; with no usable piece in slot 0 the skill is 0
    // and this value is 1.
    return {skill, skill == 2003 ? 3 : skill == 2002 ? 2 : 1};
}

Game::AttributeMap RoleModel::GetEquipAttrs() const {
    using Game::AttributeType;
    const HeroDef* role = GetRoleDef();
    Game::AttributeMap attrs;
    // The base values go in before the loop so that the pieces add on top of them. Without a role
    // row both critical values start at 0.
    attrs.Set(AttributeType::AttackRange, 99);
    attrs.Set(AttributeType::CriticalDamage, role ? role->CriticalDamage : 0.0f);
    attrs.Set(AttributeType::CriticalRate, role ? role->CriticalRate : 0.0f);
    attrs.Set(AttributeType::AttackRate, 0);
    attrs.Set(AttributeType::Hp, 999999);
    attrs.Set(AttributeType::HpRate, 1);
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const int32_t id = GetSlotEquip(slot);
        const RoleEquipDef* row = RoleEquipConfig::Get(id);
        if (!row) continue;
        // Pieces that share an attribute add up, each at the level of its own slot; a slot without
        // a known piece brings nothing.
        attrs.Add(Game::BattleUtil::GetAttributeType(row->AttrKey), GetAttributeValue(id, GetSlotLevel(slot)));
    }
    return attrs;
}

// Sends the bonuses straight to the shared SkillAttributesManager and takes nothing back, so a
// second call sends the same additions again.
void RoleModel::ApplyQualityAddition() const {
    const int32_t skill = GetWeaponSkill().first;
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const RoleEquipDef* row = RoleEquipConfig::Get(GetSlotEquip(slot));
        if (!row || row->Quality < kFirstTierQuality) continue;
        const RoleEquipCategoryDef* category = RoleEquipCategoryConfig::Get(row->Category);
        if (!category) continue;
        // Quality 5 gives 5 - 3 + 1 = 3, so tiers 1 to 3 are all tried, not just the third;
        // quality 8 would give 6 and is capped at 4.
        const int32_t tiers = std::min(row->Quality - kFirstTierQuality + 1, kTiers);
        for (int32_t k = 1; k <= tiers; ++k) {
            const Tier tier = TierOf(*category, k);
            if (!*tier.skills || !*tier.additions) continue;
            const std::vector<int32_t>& skills = **tier.skills;
            // A tier counts only if its list names the skill from slot 0, whichever slot the piece
            // itself is worn in.
            if (std::find(skills.begin(), skills.end(), skill) == skills.end()) continue;
            Game::AttributeMap bonus;
            for (const AdditionClass& a : **tier.additions) Game::BattleUtil::ParseAttribute(bonus, a.Key, a.Value);
            // One addition per occurrence of the skill in the tier's list.
            for (int32_t id : skills) {
                if (id != skill) continue;
                for (int32_t i = 0; i < bonus.Count(); ++i)
                    Game::SkillAttributesManager::Instance().AddSkillAttribute(skill, bonus.At(i).type, bonus.At(i).value);
            }
        }
    }
}

bool RoleModel::GetRoleRed() {
    if (HasEquipMerge()) return true;
    for (int32_t slot = 0; slot < kSlots; ++slot)
        if (CheckLevelUp(slot)) return true;
    return false;
}

}  // namespace Hotfix
