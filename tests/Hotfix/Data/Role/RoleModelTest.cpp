/*
 * Drives the role model through slot levelling, merging of spare pieces, swapping of worn pieces
 * and the battle values derived from them. A test starts the models, mostly from a saved record in
 * JSON, acts through Roles() and then checks the record, the raised events, the dialogs and the
 * analytics. Materials are held by the item model, so levelling a slot touches both models. Record
 * comes after Start and before the calls whose events are compared.
 */
#include "Hotfix/Data/Role/Model/RoleModel.h"

#include <gtest/gtest.h>

#include "Game/Data/AttributeType.h"
#include "Game/Manager/SkillAttributesManager.h"
#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Role/Event/RoleEvent.h"
#include "Hotfix/LocalData/Data/RoleData.h"

namespace {

using namespace Hotfix;
using Game::AttributeType;
using Placement = ItemModel::ItemPlacement;

class RoleModelTest : public collection::CollectionTest {
protected:
    RoleData& Data() { return *Records().RoleData; }
};

TEST_F(RoleModelTest, ASlotLevelRisesOnlyForMaterialsSpent) {
    Start();
    // The four samples fit half the level rounded up: level 3 gives 2 and level 10 gives 5.
    EXPECT_EQ(RoleModel::GetLevelUpCost(1), 1);
    EXPECT_EQ(RoleModel::GetLevelUpCost(2), 1);
    EXPECT_EQ(RoleModel::GetLevelUpCost(3), 2);
    EXPECT_EQ(RoleModel::GetLevelUpCost(10), 5);
    EXPECT_EQ(RoleModel::GetItemClip(1), ItemID::RoleClip2);
    EXPECT_EQ(RoleModel::GetItemClip(7), ItemID::RoleClip4);
    Record(Roles(), {RoleEvent::SlotLevelChange});
    // With no clip in stock the call is refused and the level stays at 1. Events are already being
    // recorded here, so the single entry expected further down also proves that a refusal raises
    // nothing.
    EXPECT_FALSE(Roles().SlotLevelUp(1, ItemID::RoleClip2, 1));
    EXPECT_EQ(Roles().GetSlotLevel(1), 1);
    EXPECT_FALSE(Roles().GetRoleRed());
    Items().AddItem(Placement::Gm, ItemID::RoleClip2, 1, false);
    EXPECT_TRUE(Roles().GetRoleRed());
    EXPECT_TRUE(Roles().SlotLevelUp(1, ItemID::RoleClip2, 1));
    EXPECT_EQ(Roles().GetSlotLevel(1), 2);
    EXPECT_EQ(Items().GetItemNum(ItemID::RoleClip2), 0);
    EXPECT_EQ(raised, (std::vector<std::string>{"RoleEvent.SlotLevelChange 1"}));
    ASSERT_EQ(analytics->Named("equip_update").size(), 1u);
    EXPECT_EQ(analytics->Named("equip_update")[0].Int("level"), 2);
    EXPECT_FALSE(Roles().SlotLevelUp(4, ItemID::RoleClip4, 1)) << "there are four slots";
}

TEST_F(RoleModelTest, ThreeSparesMergeIntoTheNextPieceOncePerCall) {
    // Six 10011 make two 10012, which join the two already held. The five 11011 stay as they are
    // through both calls and do not keep HasEquipMerge true, so holding three of a piece is not
    // enough by itself.
    Start(R"({"RoleData":{"EquipList":[{"CId":10011,"Num":6},{"CId":10012,"Num":2},{"CId":11011,"Num":5}]}})");
    EXPECT_TRUE(Roles().HasEquipMerge());
    Roles().MergeEquip();
    // The entry merged to nothing goes; the two new pieces join the spares of their id.
    EXPECT_EQ(Data().EquipList, (std::vector<ItemData>{{10012, 4}, {11011, 5}}));
    ASSERT_EQ(dialogs.size(), 1u);
    // Each merged piece has its own dialog entry and its own analytics event, although the record
    // keeps them under one count.
    EXPECT_EQ(dialogs[0].items, (std::vector<ItemData>{{10012, 1}, {10012, 1}}));
    EXPECT_EQ(analytics->Named("equip_combine").size(), 2u);
    // Those are merged by the next call only.
    Roles().MergeEquip();
    // Of the four 10012, three become one 10013 and one is left over. An id without an entry is
    // appended at the end.
    EXPECT_EQ(Data().EquipList, (std::vector<ItemData>{{10012, 1}, {11011, 5}, {10013, 1}}));
    EXPECT_FALSE(Roles().HasEquipMerge());
    // The list has one element per spare piece, and its order differs from the record's: 10013 is
    // stored last but comes first.
    EXPECT_EQ(Roles().GetEquipList(), (std::vector<int32_t>{10013, 10012, 11011, 11011, 11011, 11011, 11011}));
}

TEST_F(RoleModelTest, WearingASparePutsTheOldPieceBack) {
    Start(R"({"RoleData":{"EquipList":[{"CId":10013,"Num":1}]}})");
    Record(Roles(), {RoleEvent::SlotEquipChange});
    Roles().ReplaceSlotEquip(0, 10012);  // not among the spares
    EXPECT_EQ(Roles().GetSlotEquip(0), 10011);
    Roles().ReplaceSlotEquip(0, 10013);
    EXPECT_EQ(Roles().GetSlotEquip(0), 10013);
    // The count of 10013 falls to zero, so its entry goes and the piece taken off gets an entry
    // instead.
    EXPECT_EQ(Data().EquipList, (std::vector<ItemData>{{10011, 1}}));
    EXPECT_EQ(raised, (std::vector<std::string>{"RoleEvent.SlotEquipChange 0"}));
    const auto exchange = analytics->Named("equip_exchange");
    ASSERT_EQ(exchange.size(), 1u);
    EXPECT_EQ(exchange[0].Int("equip_before"), 10011);
    EXPECT_EQ(exchange[0].Int("equip_after"), 10013);
}

TEST_F(RoleModelTest, BattleValuesComeFromTheWornPiecesAndTheirLevels) {
    Start(R"({"RoleData":{"slotsLevel":[2,1,1,1],"slotsEquip":[10013,11011,12011,13011]}})");
    const Game::AttributeMap attrs = Roles().GetEquipAttrs();
    EXPECT_EQ(attrs.At(0).type, AttributeType::AttackRange);
    EXPECT_FLOAT_EQ(attrs.Get(AttributeType::AttackRange), 99.0f);
    EXPECT_FLOAT_EQ(attrs.Get(AttributeType::Hp), 999999.0f + 110.0f);
    EXPECT_FLOAT_EQ(attrs.Get(AttributeType::Attack), 34.0f);
    EXPECT_FLOAT_EQ(attrs.Get(AttributeType::CriticalRate), 0.05f + 0.02f);
    EXPECT_FLOAT_EQ(attrs.Get(AttributeType::CriticalDamage), 0.5f + 0.2f);
    EXPECT_EQ(Roles().GetWeaponSkill(), std::make_pair(2002, 2));

    // The weapon is of quality 4: tiers 1 and 2 of its category name skill 2002 (tier 2 twice).
    Roles().ApplyQualityAddition();
    // ApplyQualityAddition writes its result to this shared instance, so the additions are read
    // back from there and not from the role model.
    Game::SkillAttributesManager& skills = Game::SkillAttributesManager::Instance();
    EXPECT_FLOAT_EQ(skills.GetSkillAttribute(2002, AttributeType::DamageCount), 1.0f);
    EXPECT_FLOAT_EQ(skills.GetSkillAttribute(2002, AttributeType::AttackRate), 0.2f);
    EXPECT_FLOAT_EQ(skills.GetSkillAttribute(2002, AttributeType::CriticalRate), 0.0f);
}

}  // namespace
