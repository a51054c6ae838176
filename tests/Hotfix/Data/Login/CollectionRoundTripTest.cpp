// The collection models against the local game server: started by the log-in, each change a model
// makes reaches the server with the push of the saved record, and a new start of the program reads
// it back into the models.
#include <gtest/gtest.h>

#include <functional>

#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "support/GameDataServerTest.h"

namespace {

using namespace Hotfix;
using nlohmann::json;
using Placement = ItemModel::ItemPlacement;

// Sets up the collection models and their tables on top of the server test base. The services that
// would show something are replaced by silent ones, so a row can call the models directly.
class CollectionRoundTripTest : public testsupport::GameDataServerTest {
protected:
    // The base reset comes first, then old model state is dropped and the tables are loaded, and
    // the models are registered after that. Registration does not start them: the log-in does, and
    // by then the tables must be there for them to read.
    void ResetGameData() override {
        GameDataServerTest::ResetGameData();
        collection::ResetCollectionModels();
        collection::LoadCollectionTables();
        RegisterGameModels();
        collection::InstallSilentServices();
        // A fixed day gives the stored advertisement day a known value, 19000, whatever the date
        // of the test run.
        DateHelper::SetServerDaySource([] { return 19000; });
    }
    // The services and the day source are shared by the whole process, so they are put back here;
    // otherwise the next test in the same program would run with day 19000 and the silent
    // services.
    void TearDown() override {
        GameDataServerTest::TearDown();
        DataServices::ResetForTests();
        DateHelper::SetServerDaySource(nullptr);
    }

    static ItemModel& Items() { return ItemModel::Instance(); }
    // The element of a stored list whose `key` is `value`; null when none is.
    static json Find(const json& list, const char* key, int32_t value) {
        // An element without the key counts as -1 and is passed over. When nothing matches, the
        // null result can still be indexed, and comparing what comes out with a number gives
        // false, so a missing entry fails its check instead of throwing.
        for (const json& e : list)
            if (e.value(key, -1) == value) return e;
        return json();
    }
};

TEST_F(CollectionRoundTripTest, EveryModelsStateReachesTheServerAndComesBack) {
    // A row names a change, makes it, tests the stored record and then tests the models after the
    // reload. The numbers include the starting state: 500 gold plus 100 gives 600. In the hero
    // advertisement row, hero 202 has its count at index 1 of the list, which is why the reload
    // asks for index 1.
    const std::vector<RoundTripRow> rows = {
        {"a counted grant", [] { Items().AddItem(Placement::Gm, ItemID::Gold, 100, true); },
         [](const json& r) { return Find(r["UserData"]["Item"], "CId", ItemID::Gold)["Num"] == 600; },
         [] { return Items().GetItemNum(ItemID::Gold) == 600; }},
        // Nothing else is reported or saved here: only the hero model's own save carries the shards.
        {"hero shards granted through the item model", [] { Items().AddItem(Placement::Gm, 201, 3, true); },
         [](const json& r) { return Find(r["TowerData"]["towerLevels"], "id", 201)["clip"] == 3; },
         [] { return HeroModel::Instance().GetTowerLevel(201, false).clip == 3; }},
        {"a victory on the top chapter", [] { MapModel::Instance().GameVictory(); },
         [](const json& r) { return r["UserData"]["curLevel"] == 2 && r["UserData"]["maxLevel"] == 2; },
         [] { return MapModel::Instance().GetLevel() == 2 && MapModel::Instance().GetTopLevel() == 2; }},
        {"a chapter box", [] { MapModel::Instance().ClaimChapterBox(1, false); },
         [](const json& r) { return Find(r["UserData"]["levels"], "id", 1)["claimed"] == json::array({0}); },
         [] { return MapModel::Instance().GetChapterBoxStatus(1) == RewardStatus::Claimed && Items().GetItemNum(105) == 1; }},
        {"a card gained and placed",
         [] {
             // The first of the three copies becomes the card itself and the other two stay in the
             // bag, so the reload expects 2. The card has to exist before it can be placed.
             Items().AddItem(Placement::Gm, 301, 3, true);
             CardModel::Instance().ChangeFormatStatus(301);
         },
         [](const json& r) { return r["CardData"]["cardTemplates"][0] == 301; },
         [] { return CardModel::Instance().GetFormatId(0) == 301 && Items().GetItemNum(301) == 2; }},
        {"a card advertisement counted",
         [] {
             // Static because the model is handed its address and may still hold it when this
             // lambda has returned; a local object would leave a dangling pointer.
             static collection::ScriptedRandom card303;
             // These values steer the draw to card 303, which the reload then looks for. One
             // counted advertisement leaves 4, so the day allows 5.
             card303.values = {80.0f, 0.0f};
             CardModel::Instance().SetRandomSource(&card303);
             CardModel::Instance().DrawCardByAds();
         },
         [](const json& r) { return r["CardData"]["cardAdsDay"] == 19000 && r["CardData"]["carAdsTimes"] == 1; },
         [] { return CardModel::Instance().GetAdsRemNum() == 4 && CardModel::Instance().GetCardLevel(303); }},
        {"a hero shard advertisement counted", [] { HeroModel::Instance().ClaimAdsClip(202); },
         [](const json& r) { return r["TowerData"]["heroClipAdList"] == json::array({0, 1, 0}); },
         [] { return HeroModel::Instance().GetAdsClipRemTimes(1) == 1; }},
        {"a role slot level",
         [] {
             // The level-up spends a clip, so one is granted first. Slot 0 then goes from level 1
             // to level 2.
             Items().AddItem(Placement::Gm, ItemID::RoleClip1, 1, false);
             RoleModel::Instance().SlotLevelUp(0, ItemID::RoleClip1, 1);
         },
         [](const json& r) { return r["RoleData"]["slotsLevel"][0] == 2; },
         [] { return RoleModel::Instance().GetSlotLevel(0) == 2; }},
        {"a spare piece worn",
         [] {
             // A piece must be among the spares before it can be worn. Wearing 10012 takes it out
             // of that list and puts the replaced 10011 in, so the reload finds 10011 as the sole
             // spare.
             Items().AddItem(Placement::Gm, 10012, 1, true);
             RoleModel::Instance().ReplaceSlotEquip(0, 10012);
         },
         [](const json& r) { return r["RoleData"]["slotsEquip"][0] == 10012; },
         [] {
             return RoleModel::Instance().GetSlotEquip(0) == 10012 &&
                    RoleModel::Instance().GetEquipList() == std::vector<int32_t>{10011};
         }},
    };

    // Asserted, since the models start with the log-in and no row could work without it.
    ASSERT_TRUE(LogIn());
    for (GameModelRegistry::Slot slot : {GameModelRegistry::Slot::Map, GameModelRegistry::Slot::Item, GameModelRegistry::Slot::Hero,
                                         GameModelRegistry::Slot::Card, GameModelRegistry::Slot::Role})
        EXPECT_TRUE(GameModelRegistry::IsRegistered(slot));
    EXPECT_TRUE(HeroModel::Instance().IsInitialized());
    EXPECT_TRUE(RoleModel::Instance().IsInitialized());
    ExpectRoundTrip(rows);
}

}  // namespace
