/*
 * Checks how the player's document is read from JSON and written back. ReadDocument fills a
 * ServerData that already holds its defaults: absent keys leave them alone, and a value of the
 * wrong kind or out of range is repaired on its own, counted and logged with its path. Text that
 * is not a JSON object is the one case here that makes the whole document unreadable.
 * WriteDocument writes all fields in a fixed order, so two documents can be compared by their
 * text.
 */
#include "Hotfix/LocalData/RecordJson.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/LocalData/Data/ServerData.h"
#include "support/LogCapture.h"

namespace {

using namespace Hotfix;
using nlohmann::json;

class RecordJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The default register time is taken from this clock, so it has to stand still for the
        // texts to be comparable.
        BaseLib::TimeUtil::SetClockForTests([] { return int64_t{1700000000000}; });
        // The default items come from this setting: 500 of item 101 and 20 of item 102. It has to
        // be loaded before a ServerData is made.
        ASSERT_TRUE(configrows::LoadGlobal({{"InitialItem", "101,500|102,20"}}));
    }
    void TearDown() override {
        // The clock is shared by the whole program, so the fixed one is taken away again.
        BaseLib::TimeUtil::SetClockForTests(nullptr);
    }
};

TEST_F(RecordJsonTest, AnEmptyObjectGivesTheDefaultsAndIsWrittenWholeInDeclaredOrder) {
    ServerData doc;
    RecordJson::Outcome o = RecordJson::ReadDocument("{}", doc);
    EXPECT_TRUE(o.readable);
    // Missing keys are normal and are not counted as repairs.
    EXPECT_EQ(o.repairs, 0);
    // Comparing the whole text pins the key order and the defaults together, so a new, renamed or
    // moved field has to be entered here as well. Parts that may be absent, such as racingData or
    // stageShop, are written as null instead of being left out.
    EXPECT_EQ(RecordJson::WriteDocument(doc),
              R"({"SettingData":{"OpenMusic":true,"OpenSound":true,"OpenVibrate":true},)"
              R"("UserData":{"Item":[{"CId":101,"Num":500},{"CId":102,"Num":20}],"itemUnlock":[],"unlockTypes":[],)"
              R"("curLevel":1,"maxLevel":1,"levels":[],"taskData":{"dailyServerDay":0,"dailyTask":[],"dailyRewards":[],)"
              R"("weeklyServerWeek":0,"weeklyTask":[],"weeklyRewards":[]},"rescueData":{"openTime":0,"id":0,"isOpen":false,)"
              R"("isShow":false},"signInData":{"lastSignDay":0,"totalSignTimes":0,"totalClaimed":[],"totalCycles":0},)"
              R"("powerData":{"powerTime":-1,"powerDay":0,"adsTimes":0,"diamondTimes":0},"entryRewardDay":0,)"
              R"("subscribeDay":0,"registerTime":1700000000000,"comboTimes":0,"racingData":null,"royalPass":null,)"
              R"("adsDay":0,"adsNum":0,"adsClaim":0,"popAdsDialog":false},)"
              R"("TowerData":{"towerLevels":[],"towerUnlocks":[],"heroAdsDay":0,"heroAdNum":0,"totalAdNum":0,)"
              R"("heroClipAdsDay":0,"heroClipAdList":[]},)"
              R"("CardData":{"cardLevels":[],"cardTemplates":[],"unLockIds":[],"adsUnLockNum":0,"cardAdsDay":0,)"
              R"("carAdsTimes":0,"cardClipAdsDay":0,"cardClipAdList":[]},)"
              R"("RoleData":{"slotsLevel":[1,1,1,1],"slotsEquip":[10011,11011,12011,13011],"EquipList":[]},)"
              R"("ShopData":{"dailyShop":{"serverDay":0,"diamondGetTimes":0,"ticketGetTimes":0,"shopItems":[]},)"
              R"("boxShop":{"sliverFreeTime":0,"goldFreeDay":0},"diamondShop":{"serverDay":0,"adsGetTimes":0},)"
              R"("stageShop":null},)"
              R"("GuideData":{"appInstall":false,"guides":[],"eventTrigger":[],"reviveHasGuide":false,"gameData":null}})");
}

TEST_F(RecordJsonTest, PresentKeysOverrideAndBadValuesAreRepairedFieldByField) {
    struct Case {
        const char* json;
        int repairs;
        std::function<void(const ServerData&)> check;
    };
    // Each row gives a text, the number of repairs it must cause and the values that must result.
    const Case cases[] = {
        {R"({"UserData":{"curLevel":7}})", 0,
         [](const ServerData& d) {
             EXPECT_EQ(d.UserData.curLevel, 7);
             EXPECT_EQ(d.UserData.maxLevel, 1);  // absent: the default
             // The key is absent, so both starting items are there; the next two rows show that a
             // given list, even an empty one, replaces them.
             EXPECT_EQ(d.UserData.Item.size(), 2u);
             EXPECT_EQ(d.UserData.registerTime, 1700000000000);
         }},
        {R"({"UserData":{"Item":[]}})", 0, [](const ServerData& d) { EXPECT_TRUE(d.UserData.Item.empty()); }},
        {R"({"UserData":{"Item":[{"CId":5,"Num":1}]}})", 0,
         [](const ServerData& d) { EXPECT_EQ(d.UserData.Item, std::vector<ItemData>({{5, 1}})); }},
        {R"({"UserData":{"Item":null,"levels":null}})", 2,
         [](const ServerData& d) {
             // Null for a list is a repair and gives an empty list. It does not bring the starting
             // items back as an absent key would.
             EXPECT_TRUE(d.UserData.Item.empty());
             EXPECT_TRUE(d.UserData.levels.empty());
         }},
        {R"({"UserData":{"racingData":null,"royalPass":{"round":3}},"ShopData":{"stageShop":null}})", 0,
         [](const ServerData& d) {
             // These parts may be empty, so null is a proper value for them and nothing is
             // repaired.
             EXPECT_FALSE(d.UserData.racingData);
             ASSERT_TRUE(d.UserData.royalPass);
             EXPECT_EQ(d.UserData.royalPass->round, 3);
             EXPECT_EQ(d.UserData.royalPass->exp, 0);
             EXPECT_FALSE(d.ShopData.stageShop);
         }},
        {R"({"UserData":{"curLevel":"7","maxLevel":3000000000,"comboTimes":2.0,"popAdsDialog":1}})", 3,
         [](const ServerData& d) {
             // Three of the four values are refused: a number in quotes, 3000000000, which is
             // above the 32-bit limit of 2147483647, and 1 for a switch. The 2.0 is whole, so it
             // is taken as 2.
             EXPECT_EQ(d.UserData.curLevel, 1);
             EXPECT_EQ(d.UserData.maxLevel, 1);
             EXPECT_EQ(d.UserData.comboTimes, 2);
             EXPECT_FALSE(d.UserData.popAdsDialog);
         }},
        {R"({"UserData":{"taskData":null,"powerData":{"adsTimes":2}}})", 1,
         [](const ServerData& d) {
             // The null for taskData is the one repair, and reading goes on with the next key. In
             // powerData the absent powerTime keeps its default of -1.
             EXPECT_EQ(d.UserData.powerData.powerTime, -1);
             EXPECT_EQ(d.UserData.powerData.adsTimes, 2);
         }},
        {R"({"UserData":{"levels":[{"id":3,"claimed":[0],"best":1.5},null,5,{"id":4,"times":"x"}]}})", 3,
         [](const ServerData& d) {
             // Null and 5 are not records, so they are dropped. The entry with a bad times field
             // stays and loses just that field, which makes three repairs and two entries.
             ASSERT_EQ(d.UserData.levels.size(), 2u);
             EXPECT_EQ(d.UserData.levels[0].claimed, std::vector<int32_t>({0}));
             EXPECT_FLOAT_EQ(d.UserData.levels[0].best, 1.5f);
             EXPECT_EQ(d.UserData.levels[1].id, 4);
         }},
        {R"({"UserData":{"itemUnlock":[1,"2",3],"unlockTypes":[3,0]}})", 1,
         [](const ServerData& d) {
             // A bad element is taken out and the others move up; no 0 is left in its place.
             EXPECT_EQ(d.UserData.itemUnlock, std::vector<int32_t>({1, 3}));
             // The kinds are stored as numbers, here 3 and 0, and keep the order of the text.
             EXPECT_EQ(d.UserData.unlockTypes, std::vector<UnlockType>({UnlockType::Role, UnlockType::Shop}));
         }},
        {R"({"RoleData":{"slotsLevel":[2,3],"slotsEquip":[1,2,3,4,5]}})", 2,
         [](const ServerData& d) {
             // There are four slots whatever the text holds: two missing levels are filled with
             // the default 1, and a fifth slot is cut off. A wrong length is one repair, however
             // many elements it concerns.
             EXPECT_EQ(d.RoleData.slotsLevel, (std::array<int32_t, 4>{2, 3, 1, 1}));
             EXPECT_EQ(d.RoleData.slotsEquip, (std::array<int32_t, 4>{1, 2, 3, 4}));
         }},
        {R"({"RoleData":{"slotsLevel":null}})", 1,
         [](const ServerData& d) { EXPECT_EQ(d.RoleData.slotsLevel, (std::array<int32_t, 4>{1, 1, 1, 1})); }},
        {R"({"CardData":{"cardClipAdList":[2]},"TowerData":{"heroClipAdList":[1,1,1,1]}})", 1,
         [](const ServerData& d) {
             // This list is filled up to four with zeros, at the cost of one repair. The other one
             // already has its four values and costs none.
             EXPECT_EQ(d.CardData.cardClipAdList, std::vector<int32_t>({2, 0, 0, 0}));
             EXPECT_EQ(d.TowerData.heroClipAdList.size(), 4u);
         }},
        {R"({"SettingData":null,"GuideData":"x","Unknown":{"a":1},"CardData":{"extra":[]}})", 2,
         [](const ServerData& d) {
             // The two repairs are the null and the text given in place of whole records. Unknown
             // keys, at the top or inside a record, are skipped without being counted.
             EXPECT_TRUE(d.SettingData.OpenMusic);
             EXPECT_FALSE(d.GuideData.gameData);
         }},
        {R"({"UserData":{"racingData":{"players":[{"name":null,"time":3}]}}})", 0,
         [](const ServerData& d) {
             ASSERT_TRUE(d.UserData.racingData);
             // Null is accepted for a text and reads as an empty one, without a repair.
             EXPECT_EQ(d.UserData.racingData->players.at(0).name, "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Made anew for each case, so that the lines of one are not counted in the next.
        testsupport::LogCapture log;
        ServerData doc;
        RecordJson::Outcome o = RecordJson::ReadDocument(c.json, doc);
        EXPECT_TRUE(o.readable);
        EXPECT_EQ(o.repairs, c.repairs);
        // For as few repairs as these there is one line each; longer runs are cut short, as a
        // later test shows.
        EXPECT_EQ(log.CountErrors("ServerData: "), c.repairs);
        c.check(doc);
    }
}

TEST_F(RecordJsonTest, ValuesOutOfTheirRangeAreSetToTheNearestSoundValue) {
    struct Case {
        const char* json;
        const char* logged;  // the first repair's line
        std::function<void(const ServerData&)> check;
    };
    const Case cases[] = {
        {R"({"UserData":{"maxLevel":0,"curLevel":-3}})", "UserData.maxLevel repaired: 0 is out of its range, now 1",
         [](const ServerData& d) {
             // Both chapters start at 1, so 0 and -3 are lifted to it.
             EXPECT_EQ(d.UserData.maxLevel, 1);
             EXPECT_EQ(d.UserData.curLevel, 1);
         }},
        {R"({"UserData":{"maxLevel":6,"curLevel":2,"comboTimes":7}})", "UserData.comboTimes repaired: 7 is out of its range, now 3",
         [](const ServerData& d) {
             EXPECT_EQ(d.UserData.maxLevel, 6);
             EXPECT_EQ(d.UserData.curLevel, 2);
             // 3 is also where the win streak stops growing, so 7 could not have been reached by
             // playing.
             EXPECT_EQ(d.UserData.comboTimes, 3);
         }},
        {R"({"UserData":{"comboTimes":-1,"racingData":{"level":9},"royalPass":{"round":0,"exp":-5}}})",
         "UserData.comboTimes repaired: -1 is out of its range, now 0",
         [](const ServerData& d) {
             EXPECT_EQ(d.UserData.comboTimes, 0);
             // Level 5 is the end of a race, the first round of a pass is 1, and keys cannot be
             // negative. Values inside these parts are held to their limits like those of the main
             // record.
             EXPECT_EQ(d.UserData.racingData->level, 5);
             EXPECT_EQ(d.UserData.royalPass->round, 1);
             EXPECT_EQ(d.UserData.royalPass->exp, 0);
         }},
        {R"({"UserData":{"Item":[{"CId":1,"Num":-20},{"CId":2,"Num":3}]},"RoleData":{"slotsLevel":[0,2,-1,4],"EquipList":[{"CId":10011,"Num":-1}]}})",
         "UserData.Item[0].Num repaired: -20 is out of its range, now 0",
         [](const ServerData& d) {
             // The entry stays with a count of 0. The path in the message carries its index, so
             // the right entry can be found in a long list.
             EXPECT_EQ(d.UserData.Item, std::vector<ItemData>({{1, 0}, {2, 3}}));
             EXPECT_EQ(d.RoleData.slotsLevel, (std::array<int32_t, 4>{1, 2, 1, 4}));
             EXPECT_EQ(d.RoleData.EquipList, std::vector<ItemData>({{10011, 0}}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        testsupport::LogCapture log;
        ServerData doc;
        RecordJson::Outcome o = RecordJson::ReadDocument(c.json, doc);
        // Rows differ in how many values they repair, so the count is compared with the logged
        // lines and just the first line is spelled out.
        EXPECT_GT(o.repairs, 0);
        EXPECT_EQ(log.CountErrors("ServerData: "), o.repairs);
        EXPECT_TRUE(log.Contains(std::string("ServerData: ") + c.logged));
        c.check(doc);
    }
}

TEST_F(RecordJsonTest, RepairsAreLoggedWithTheirPathAndBounded) {
    testsupport::LogCapture log;
    ServerData doc;
    std::string many = R"({"UserData":{"itemUnlock":[)";
    // The comma goes before all elements but the first, which gives fifty texts where numbers
    // belong.
    for (int i = 0; i < 50; ++i) many += std::string(i ? "," : "") + "\"x\"";
    many += "]}}";
    EXPECT_EQ(RecordJson::ReadDocument(many, doc).repairs, 50);
    EXPECT_TRUE(log.Contains("ServerData: UserData.itemUnlock[0] repaired: not a whole number in range"));
    // The first 20 repairs get a line each and one more line sums up the rest: 50 - 20 = 30. The
    // returned count still covers all 50.
    EXPECT_EQ(log.CountErrors("ServerData: "), 21);
    EXPECT_TRUE(log.Contains("ServerData: 30 more fields repaired"));
}

TEST_F(RecordJsonTest, WritingAndReadingKeepsEveryValue) {
    ServerData doc;
    doc.UserData.levels.push_back({3, {0, 1}, 9, 0.1f});
    // The first name has quotes, a backslash, a line break and a control character, which must be
    // escaped. The second is a character of three UTF-8 bytes.
    doc.UserData.racingData = RacingData{5, 9, 2, {{"A \"quoted\"\\name\n\x01", 30, 1}, {"\xe5\x8b\x87", 31, 2}}};
    doc.GuideData.eventTrigger.push_back({"login_loaded", 4});
    doc.GuideData.gameData = GuideData::GameData{};
    doc.GuideData.gameData->gridUnlockList = {"a", "b"};
    // Very large and uneven floats are included because their text has to give back the same
    // float.
    doc.GuideData.gameData->totalExp = 1e20f;
    doc.ShopData.stageShop = StageShop{{{7, 8}}, 3, 1};
    doc.UserData.unlockTypes = {UnlockType::Card};
    const std::string text = RecordJson::WriteDocument(doc);
    // With the last argument false the parser throws nothing and returns a discarded value, which
    // also lets the message show the text.
    EXPECT_FALSE(json::parse(text, nullptr, false).is_discarded()) << text;

    ServerData back;
    // The defaults are removed, so the items in the second writing can have come from the text
    // alone.
    back.UserData.Item.clear();
    RecordJson::Outcome o = RecordJson::ReadDocument(text, back);
    EXPECT_EQ(o.repairs, 0);
    // Equal text on the second writing compares all written fields at once, including those not
    // named in this test.
    EXPECT_EQ(RecordJson::WriteDocument(back), text);
    EXPECT_EQ(back.UserData.racingData->players[0].name, "A \"quoted\"\\name\n\x01");
    EXPECT_FLOAT_EQ(back.UserData.levels[0].best, 0.1f);

    // Ill-formed UTF-8 in a text is replaced, so the written document stays valid JSON.
    back.UserData.racingData->players[0].name = "bad \xff\xfe";
    EXPECT_FALSE(json::parse(RecordJson::WriteDocument(back), nullptr, false).is_discarded());
}

TEST_F(RecordJsonTest, TextThatIsNotAnObjectIsUnreadable) {
    // Valid JSON of another kind is refused just like empty or cut-off text. The last one is a
    // text that merely contains braces.
    for (const char* text : {"", "[]", "null", "{\"UserData\":", "7", "\"{}\""}) {
        // A new document for each text keeps the attempts apart.
        ServerData doc;
        EXPECT_FALSE(RecordJson::ReadDocument(text, doc).readable) << text;
    }
}

}  // namespace
