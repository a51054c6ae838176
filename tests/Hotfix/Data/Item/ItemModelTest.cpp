/*
 * Checks how the item model moves items in and out of the player's record. A grant may end in the
 * bag, in a hero's shards, in the card collection or among the spare role equipment, so the tests
 * read the result back from the record and the other models rather than from the call itself. Side
 * effects are checked beside it: ItemChange events, analytics events, logged errors and player
 * tips, all collected by the fixture. Tables and scripted random values have to be in place before
 * the call that uses them, and a test with several starting states resets and starts again for
 * each one.
 */
#include "Hotfix/Data/Item/Model/ItemModel.h"

#include <gtest/gtest.h>

#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Event/ItemEvent.h"
#include "Hotfix/LocalData/Data/CardData.h"
#include "Hotfix/LocalData/Data/RoleData.h"
#include "Hotfix/LocalData/Data/TowerData.h"
#include "Hotfix/LocalData/Data/UserData.h"

namespace {

using namespace Hotfix;
using Placement = ItemModel::ItemPlacement;

class ItemModelTest : public collection::CollectionTest {
protected:
    // Reads the saved record, not the hero model. The result -100 stands for "no entry", which
    // keeps a missing hero apart from an owned one with 0 shards.
    int32_t HeroClip(int32_t id) {
        for (const TowerLevel& h : Records().TowerData->towerLevels)
            if (h.id == id) return h.clip;
        return -100;
    }
    // Gives 0 both for a missing entry and for an entry with a count of 0, so a test cannot tell
    // the two apart through it.
    int32_t Spare(int32_t id) {
        for (const ItemData& e : Records().RoleData->EquipList)
            if (e.CId == id) return e.Num;
        return 0;
    }
};

TEST_F(ItemModelTest, AGrantGoesWhereItsKindSays) {
    struct Case {
        const char* what;
        int32_t id, num;
        int32_t bag;        // the bag's count afterwards, -1 for no entry
        size_t reported;    // "item_get" events
        int32_t heroClip;   // -100 for a hero not owned
        bool cardOwned;
        int32_t spare;
    };
    // Gold starts at 500, so granting 10 leaves 510. For a new hero or card the first copy is used
    // up to create it: 3 shards of hero 204 leave 2 in its clip, and 3 copies of card 302 leave 2
    // in the bag, which is also the number reported.
    const Case cases[] = {
        {"plain gold", ItemID::Gold, 10, 510, 1, -100, false, 0},
        {"nothing", ItemID::Gold, 0, 500, 0, -100, false, 0},
        {"a negative count", ItemID::Gold, -5, 500, 0, -100, false, 0},
        {"an id the table lacks", 777, 5, -1, 0, -100, false, 0},
        {"shards of an owned hero", 201, 3, -1, 0, 3, false, 0},
        {"shards of a new hero: the first makes the hero", 204, 3, -1, 0, 2, false, 0},
        {"one copy of a new card: the card itself", 301, 1, -1, 0, -100, true, 0},
        {"three copies of a new card: two shards", 302, 3, 2, 1, -100, true, 0},
        {"role equipment", 10011, 2, -1, 0, -100, false, 2},
        {"a random box, unopened", 105, 1, 1, 1, -100, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs an untouched record: without the reset the 510 gold of the first row
        // would break the 500 expected by the next two.
        Reset();
        collection::LoadCollectionTables();
        // Cleared before Start so that events of earlier rows do not count towards this one.
        analytics->events.clear();
        Start();
        // Taken before the grant, so that a row marked -100 can be checked as "the hero entry did
        // not change".
        const int32_t heroBefore = HeroClip(c.id);
        int changes = 0;
        Items().AddEventListener(ItemEvent::ItemChange, [&](const BaseEvent&) { ++changes; });
        Items().AddItem(Placement::Gm, c.id, c.num, true);
        EXPECT_EQ(InBag(c.id), c.bag);
        const auto gets = analytics->Named("item_get");
        ASSERT_EQ(gets.size(), c.reported);
        // The change event and the analytics event go together. Grants that end as shards, cards
        // or role equipment raise neither from the item model.
        EXPECT_EQ(changes, static_cast<int>(c.reported));
        if (!gets.empty()) {
            EXPECT_EQ(gets[0].Int("item_id"), c.id);
            // Works out the amount that reached the bag: 510 - 0 - 500 = 10 for gold, 2 - 0 - 0 =
            // 2 for card 302. The max turns the "no entry" mark -100 into 0, so it does not
            // distort the sum.
            EXPECT_EQ(gets[0].Int("item_num"), c.bag - std::max(heroBefore, 0) - (c.id == ItemID::Gold ? 500 : 0));
            EXPECT_EQ(gets[0].Text("placement"), "gm");
            EXPECT_EQ(gets[0].Text("item_name"), "item " + std::to_string(c.id));
        }
        EXPECT_EQ(HeroClip(c.id), c.heroClip == -100 ? heroBefore : c.heroClip);
        EXPECT_EQ(Cards().GetCardLevel(c.id) != nullptr, c.cardOwned);
        EXPECT_EQ(Spare(c.id), c.spare);
    }
    // Counted once after the loop, so the error logged in the row of id 777 has to outlast the
    // resets of the rows after it.
    EXPECT_EQ(log.CountErrors("Invalid item id = 777"), 1);
}

TEST_F(ItemModelTest, AddItemsGrantsFromTheLastElement) {
    Start();
    std::vector<int32_t> order;
    Items().AddEventListener(ItemEvent::ItemChange, [&](const BaseEvent& e) { order.push_back(e.Payload<ItemData>()->CId); });
    // Gold stands first in the list, yet the event for Diamond comes first, because the list is
    // worked through from its end.
    Items().AddItems(Placement::Gm, {ItemData(ItemID::Gold, 10), ItemData(ItemID::Diamond, 5)}, true);
    EXPECT_EQ(order, (std::vector<int32_t>{ItemID::Diamond, ItemID::Gold}));
}

TEST_F(ItemModelTest, ASpendIsRefusedBelowOneAndBeyondTheCount) {
    Start();
    // Pins the local clock and the server time to the same instant, so that the energy clock below
    // can be compared for equality.
    BaseLib::TimeUtil::SetClockForTests([] { return int64_t{1700000000000}; });
    HttpManager::Instance().UpdateServerTime(1700000000000);
    struct Case {
        int32_t id, num;
        bool spent;
        int32_t left;
    };
    // The rows share one record and depend on their order: the three refusals must leave all 500
    // gold for the fourth row, which spends exactly the whole count. The last row asks for 1 Power
    // while there is none.
    const Case cases[] = {{ItemID::Gold, 0, false, 500},   {ItemID::Gold, -3, false, 500}, {ItemID::Gold, 501, false, 500},
                          {ItemID::Gold, 500, true, 0},    {ItemID::Power, 1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " x " + std::to_string(c.num));
        EXPECT_EQ(Items().UseItem(Placement::DailyShop, c.id, c.num, true), c.spent);
        EXPECT_EQ(Items().GetItemNum(c.id), c.left);
    }
    EXPECT_EQ(log.CountErrors("UseItem Not Support 0"), 1);
    EXPECT_EQ(log.CountErrors("UseItem Not Support -3"), 1);
    EXPECT_TRUE(tips.empty()) << "the player sees no developer text";
    const auto costs = analytics->Named("item_cost");
    // Five attempts, one success: a refused spend reports no cost.
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0].Int("item_num"), 500);
    EXPECT_EQ(costs[0].Text("placement"), "daily_shop");

    // The first energy spend of a record starts its energy clock.
    EXPECT_EQ(Records().UserData->powerData.powerTime, -1);
    // The refused Power spend in the table above left the time at -1. With 2 granted, spending 1
    // goes through, and that is what sets the time.
    Items().AddItem(Placement::Gm, ItemID::Power, 2, false);
    EXPECT_TRUE(Items().UseItem(Placement::AdsGetPower, ItemID::Power, 1, false));
    EXPECT_EQ(Records().UserData->powerData.powerTime, HttpManager::Instance().GetServerTime());
}

TEST_F(ItemModelTest, ConvertItemsOpensBoxesAmongTheHeroesThePlayerHas) {
    Start();
    // Box 105 without the locked hero 203 holds [gold 100 w50, hero 201 x5 w20], drawn as [201, gold].
    random.values = {19.0f, 20.0f, 69.9f};
    // The weights 20 and 50 are laid end to end: 19.0 falls below 20 and gives hero 201, while
    // 20.0 and 69.9 fall in the gold part. Two gold draws make 200, and the loose 10 and 5 are
    // merged in, hence one entry of 215.
    EXPECT_EQ(Items().ConvertItems({ItemData(105, 3), ItemData(ItemID::Gold, 10), ItemData(ItemID::Gold, 5)}),
              (std::vector<ItemData>{{201, 5}, {ItemID::Gold, 215}}));
    // Box 106 holds only heroes the player lacks: it draws among all of them, [204 w70, 203 w30].
    random.values = {70.0f};
    // 70.0 is the first value past the 70 of hero 204, so it picks 203. The box with a count of 0
    // opens nothing and takes no random value.
    EXPECT_EQ(Items().ConvertItems({ItemData(106, 1), ItemData(105, 0)}), (std::vector<ItemData>{{203, 10}}));
    Heroes().AddHeroClip(203, 1);  // now 203 is owned: box 105 offers it
    random.values = {0.0f};
    EXPECT_EQ(Items().ConvertItems({ItemData(105, 1)}), (std::vector<ItemData>{{203, 10}}));
    // One opened box takes exactly one value from the script.
    EXPECT_TRUE(random.values.empty());
    EXPECT_EQ(InBag(105), -1) << "converting grants nothing";
}

TEST_F(ItemModelTest, PlacementTextsAreTheAnalyticsOnes) {
    EXPECT_EQ(ItemModel::GetDescription(Placement::RogueRefresh), "rogue_refesh");
    EXPECT_EQ(ItemModel::GetDescription(Placement::GameVictoryRewards), "game_vitory_rewards");
    EXPECT_EQ(ItemModel::GetDescription(Placement::ChapterBox), "main_level_chest");
    EXPECT_EQ(ItemModel::GetDescription(Placement::Gm), "gm");
    // A value without a text of its own falls back to its number written as text.
    EXPECT_EQ(ItemModel::GetDescription(static_cast<Placement>(45)), "45");
}

TEST_F(ItemModelTest, ClearEmptiesTheBagAndAnnouncesEachId) {
    Start();
    std::vector<ItemData> changed;
    // Stores a copy of the payload, so the counts compared later are those at the moment of the
    // event.
    Items().AddEventListener(ItemEvent::ItemChange, [&](const BaseEvent& e) { changed.push_back(*e.Payload<ItemData>()); });
    Items().Clear();
    EXPECT_TRUE(Records().UserData->Item.empty());
    EXPECT_EQ(changed, (std::vector<ItemData>{{ItemID::Gold, 0}, {ItemID::Diamond, 0}}));
}

}  // namespace
