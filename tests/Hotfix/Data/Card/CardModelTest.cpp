/*
 * Checks the card model's draws, shard level-ups, formation slots, advertisement limits and red
 * dot on the small tables of the shared fixture. A case calls Start to load a record and
 * initialise the models, scripts the random numbers with Pick where it draws, acts through Cards()
 * or Items(), and compares the record, the raised events and the recorded dialogs, tips, sounds
 * and analytics. Scripted numbers are used up in order, so each Pick must match one pick of the
 * model.
 */
#include "Hotfix/Data/Card/Model/CardModel.h"

#include <gtest/gtest.h>

#include "Game/Data/AttributeType.h"
#include "Hotfix/Data/Card/Event/CardEvent.h"
#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/LocalData/Data/CardData.h"

namespace {

using namespace Hotfix;
using Game::AttributeType;
using Placement = ItemModel::ItemPlacement;

// Gives the cases the card record, a ticket setter and a way to script a pick by card id instead
// of by raw random numbers.
class CardModelTest : public collection::CollectionTest {
protected:
    CardData& Data() { return *Records().CardData; }
    // The quality table is [Q0 w50, Q1 w30, Q2 w15, Q3 w5]; Q0 holds [302 w30, 301 w10], Q2 [303].
    void Pick(int32_t card) {
        if (card == 303) {
            // The first number chooses the quality along the running weights 50, 80, 95, 100: 80
            // is already past Q1 and lands on Q2. The second chooses within that quality, where
            // 303 stands alone.
            random.values.insert(random.values.end(), {80.0f, 0.0f});
        } else if (card > 0) {
            // Q0 starts at 0. Inside it 302 covers the numbers below 30, so 0 gives 302 and 30
            // gives 301.
            random.values.insert(random.values.end(), {0.0f, card == 302 ? 0.0f : 30.0f});
        } else {
            // 60 lies between 50 and 80. With no card in that quality the model makes no second
            // draw, so only one number is scripted; an extra one would shift the picks after it.
            random.values.push_back(60.0f);  // quality 1: no card
        }
    }
    void Tickets(int32_t n) { Items().GetItem(ItemID::Ticket).Num = n; }
};

TEST_F(CardModelTest, AFreshRecordGetsTheStartingSlotsOnce) {
    Start();
    EXPECT_EQ(Data().cardTemplates, (std::vector<int32_t>{-1, -1}));
    Reset();
    // A record that already has slots keeps them: three stay three and are not set back to the
    // starting two.
    Start(R"({"CardData":{"cardTemplates":[-1,-1,-1]}})");
    EXPECT_EQ(Cards().GetFormatUnLockNum(), 3);
    EXPECT_EQ(Cards().GetFormatId(3), -1);
    EXPECT_EQ(Cards().GetFormatId(-1), -1);
}

TEST_F(CardModelTest, ATicketDrawChargesOnlyThePicksThatDrewACard) {
    Start();
    Tickets(59);
    // A pick costs 20 tickets, so 59 pay for two. Only one of the two draws a card, which leaves
    // 59 - 20 = 39.
    EXPECT_EQ(Cards().GetMaxDrawTimes(), 2);
    Pick(302);
    Pick(-1);
    EXPECT_TRUE(Cards().DrawCardByTickets(Cards().GetMaxDrawTimes()));
    EXPECT_EQ(Items().GetItemNum(ItemID::Ticket), 39);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].items, (std::vector<ItemData>{{302, 1}}));
    EXPECT_NE(Cards().GetCardLevel(302), nullptr);
    EXPECT_TRUE(Cards().CheckNew(302));
    ASSERT_EQ(analytics->Named("collection_draw").size(), 1u);
    EXPECT_EQ(analytics->Named("collection_draw")[0].Text("method"), "diamond");
    EXPECT_EQ(analytics->Named("collection_draw")[0].Int("times"), 1);

    Pick(-1);  // nothing drawn: nothing charged
    EXPECT_FALSE(Cards().DrawCardByTickets(1));
    EXPECT_EQ(Items().GetItemNum(ItemID::Ticket), 39);

    Tickets(10);  // the spend fails: nothing granted
    Pick(301);
    EXPECT_FALSE(Cards().DrawCardByTickets(1));
    EXPECT_EQ(Cards().GetCardLevel(301), nullptr);
    EXPECT_EQ(Items().GetItemNum(ItemID::Ticket), 10);
    EXPECT_EQ(dialogs.size(), 1u);
    // An empty script shows that the failed draw used its numbers too: the pick comes before the
    // spend, and the failed spend then keeps the card from being granted.
    EXPECT_TRUE(random.values.empty());

    Tickets(1000);
    // 1000 tickets would pay for 50 picks, but one draw is capped at 10.
    EXPECT_EQ(Cards().GetMaxDrawTimes(), 10);
}

TEST_F(CardModelTest, TheCardListIsAStableSort) {
    Start();
    // With nothing owned the higher quality leads, and 301 and 302, both Q0, keep their table
    // order. Owning 302 then puts it ahead of 303 despite its lower quality.
    EXPECT_EQ(Cards().GetAllCards(), (std::vector<int32_t>{303, 301, 302}));
    Items().AddItem(Placement::Gm, 302, 1, false);
    EXPECT_EQ(Cards().GetAllCards(), (std::vector<int32_t>{302, 303, 301}));
}

TEST_F(CardModelTest, FormationAttributeChangesAreRaisedAsDifferences) {
    Start();
    std::vector<Game::AttributeMap> changes;
    // The payload is copied because the comparison happens after the event is over. The listener
    // dereferences it unchecked, so an AttributeChange event must carry an AttributeMap.
    Cards().AddEventListener(CardEvent::AttributeChange,
                             [&](const BaseEvent& e) { changes.push_back(*e.Payload<Game::AttributeMap>()); });
    // One of the added items becomes the card itself and the rest are shards: 301 keeps 2 and 302
    // keeps 4.
    Items().AddItems(Placement::Gm, {ItemData(301, 3), ItemData(302, 5)}, false);
    Cards().ChangeFormatStatus(301);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Count(), 2);
    EXPECT_FLOAT_EQ(changes[0].Get(AttributeType::AttackRate), 0.05f);
    EXPECT_FLOAT_EQ(changes[0].Get(AttributeType::Hp), 10.0f);

    EXPECT_TRUE(Cards().DoLevelUp(301));  // 2 shards; the change is the card's growth
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[1].Get(AttributeType::AttackRate), 0.01f, 1e-6);
    EXPECT_NEAR(changes[1].Get(AttributeType::Hp), 2.0f, 1e-5);
    EXPECT_EQ(Items().GetItemNum(301), 0);

    EXPECT_TRUE(Cards().DoLevelUp(302));  // not in the formation: no change
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_FALSE(Cards().DoLevelUp(302));  // 2 shards left, level 2 takes 4
    EXPECT_EQ(tips, (std::vector<std::string>{"Not enough Shards"}));

    Cards().ChangeFormatStatus(301);  // taken out
    ASSERT_EQ(changes.size(), 3u);
    // Removal takes back the whole level 2 value: 10 at level 1 plus 2 of growth, raised as -12.
    EXPECT_FLOAT_EQ(changes[2].Get(AttributeType::Hp), -12.0f);
    EXPECT_TRUE(Cards().GetFormatAttrs().Empty());
}

TEST_F(CardModelTest, AFullFormationWaitsForTheSlotToReplace) {
    Start();
    Items().AddItems(Placement::Gm, {ItemData(301, 1), ItemData(302, 1), ItemData(303, 1)}, false);
    Cards().ChangeFormatStatus(301);
    Cards().ChangeFormatStatus(302);
    Record(Cards(), {CardEvent::FormatCardUpdate});
    Cards().ChangeFormatStatus(303);
    Cards().ChangeFormatStatus(303);  // the same card again: nothing new
    EXPECT_TRUE(Cards().IsWaitReplace());
    EXPECT_EQ(raised, (std::vector<std::string>{"CardEvent.FormatCardUpdate -1"}));
    // Slots are counted from 0 here, so with two slots the valid numbers are 0 and 1. A wrong
    // number leaves the waiting card in place.
    Cards().ReplaceFormatCard(2);  // no such slot
    EXPECT_TRUE(Cards().IsWaitReplace());
    Cards().ReplaceFormatCard(1);
    EXPECT_FALSE(Cards().IsWaitReplace());
    EXPECT_EQ(Data().cardTemplates, (std::vector<int32_t>{301, 303}));
    const auto equips = analytics->Named("collection_equip");
    ASSERT_EQ(equips.size(), 3u);
    EXPECT_EQ(equips[2].Int("collection_id_after"), 303);
    EXPECT_EQ(equips[2].Int("collection_id_before"), 302);
}

TEST_F(CardModelTest, SlotsOpenForAdvertisementsOrGems) {
    Start();
    Record(Cards(), {CardEvent::FormatCardUpdate});
    // Slot 3 costs three advertisements. Each call raises an update and plays the sound, but only
    // the third opens the slot, reports it and brings the counter back to 0.
    for (int i = 0; i < 3; ++i) Cards().AddFormatAdsNum(3);
    EXPECT_EQ(Cards().GetFormatUnLockNum(), 3);
    EXPECT_EQ(Cards().GetAdsUnLockNum(), 0);
    EXPECT_EQ(raised.size(), 3u);
    EXPECT_EQ(sounds, std::vector<std::string>(3, "ui/collection_slot_unlock"));
    ASSERT_EQ(analytics->Named("collection_slot_unlock").size(), 1u);
    EXPECT_EQ(analytics->Named("collection_slot_unlock")[0].Int("slot_id"), 3);

    Cards().UnLockFormatByDiamond(4);  // 50 gems of 100
    EXPECT_EQ(tips, (std::vector<std::string>{"Not enough Gems"}));
    Items().AddItem(Placement::Gm, ItemID::Diamond, 50, false);
    Cards().UnLockFormatByDiamond(4);
    EXPECT_EQ(Cards().GetFormatUnLockNum(), 4);
    EXPECT_EQ(Items().GetItemNum(ItemID::Diamond), 0);
    Cards().AddFormatAdsNum(4);  // not an advertisement slot
    EXPECT_EQ(Cards().GetAdsUnLockNum(), 0);
}

TEST_F(CardModelTest, AdvertisementLimitsRollOnTheServerDay) {
    // The saved day equals the fixture's today, so no day change refills the list; the claim below
    // has to cope with the empty one.
    Start(R"({"CardData":{"cardClipAdsDay":19000,"cardClipAdList":[]}})");
    EXPECT_EQ(Cards().GetAdsRemNum(), 5);
    Pick(303);
    Cards().DrawCardByAds();
    EXPECT_EQ(Cards().GetAdsRemNum(), 4);
    EXPECT_FALSE(Cards().CheckNew(303)) << "an advertisement draw shows no new-card mark";
    EXPECT_EQ(analytics->Named("collection_draw")[0].Text("method"), "ad");

    // Today's counters were lost: the claim counts in bounds.
    EXPECT_EQ(Cards().GetAdsClipRemTimes(2), 2);
    Cards().ClaimAdsClip(303);
    EXPECT_EQ(Data().cardClipAdList, (std::vector<int32_t>{0, 0, 1, 0}));
    // The drawn copy became the card, so the 2 counted here are the shards of the claim, the
    // AdFragNum of 303.
    EXPECT_EQ(Items().GetItemNum(303), 2);
    EXPECT_EQ(Cards().GetAdsClipRemTimes(2), 1);
    EXPECT_EQ(Cards().GetAdsClipRemTimes(9), 0);

    today = 19001;
    EXPECT_EQ(Cards().GetAdsRemNum(), 5);
    EXPECT_EQ(Cards().GetAdsClipRemTimes(2), 2);
    Cards().ClaimAdsClip(301);
    // The list starts over on the new day: yesterday's claim at index 2 is gone and only today's
    // claim of 301 is counted.
    EXPECT_EQ(Data().cardClipAdList, (std::vector<int32_t>{1, 0, 0, 0}));
}

TEST_F(CardModelTest, TheRedDotFollowsShardsSlotsAndTickets) {
    Start();
    EXPECT_FALSE(Cards().GetCardRed());
    Items().AddItem(Placement::Gm, 301, 1, false);  // owned, in no slot, and a slot is empty
    EXPECT_TRUE(Cards().GetCardRed());
    Cards().ChangeFormatStatus(301);
    EXPECT_FALSE(Cards().GetCardRed());
    // 20 tickets are the price of one pick, enough to light the dot although no card is waiting
    // for a slot.
    Tickets(20);
    EXPECT_TRUE(Cards().GetCardRed());
}

}  // namespace
