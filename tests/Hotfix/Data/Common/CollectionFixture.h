// The collection models (map, item, hero, card, role) on small tables, a saved record given as
// text, a settable server day, scripted draws and recorders for what the models hand to the screens
// (dialogs, tips, sounds) and to analytics.
//
// The tables, in short:
//   heroes  2001 role (never drawn) | 201 Q1 w60 | 202 Q2 w30 (from chapter 1)
//           203 Q2 w30 announced, chapter 2 | 204 Q3 w10, chapter 3
//   hero levels 201: 1-3 (clip 2, 3, 4; attack +0.1, then +0.2 and Hp 5) | 202: 1 only, and 19, 20
//   cards   301 Q0 w10, 302 Q0 w30, 303 Q2 w10 (qualities 1 and 3 have none); card levels 1 to 3
//   formation slots 1, 2 from the start | 3 after 3 advertisements | 4 for 100 gems
//   boxes   105: gold 100 w50, hero 201 x5 w20, hero 203 x10 w30 | 106: only heroes 203 and 204
//   chapters 1 box 105 | 2 box of hero 203 shards | 3 no box
//   role equipment 10011 -> 10012 -> 10013 (Attack, weapon category, skill 2002), 11011 (Hp),
//           12011, 13011 (no merge)
// A fresh record (maxLevel 1) owns heroes 2001, 201 and 202 and holds 500 gold and 50 gems.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "BaseLib/SDK/IAnalyticsProvider.h"
#include "BaseLib/SDK/MiniGameSDK.h"
#include "BaseLib/Utils/TimeUtil.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Manager/SkillAttributesManager.h"
#include "Hotfix/Config/CardConfig.h"
#include "Hotfix/Config/CardFormatConfig.h"
#include "Hotfix/Config/CardLevelConfig.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/Config/HeroLevelConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Config/RewardsConfig.h"
#include "Hotfix/Config/RoleEquipCategoryConfig.h"
#include "Hotfix/Config/RoleEquipConfig.h"
#include "Hotfix/Data/Analytics/AnalyticsModel.h"
#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Common/RandomSource.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/LocalData/ServerDataManager.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/Utils/DateHelper.h"
#include "engine/FrameLoop/Application.h"
#include "support/LogCapture.h"

namespace collection {

using Cells = std::map<std::string, std::string>;

// Draws that return the numbers a test gives, in order; a draw beyond the script fails the test.
class ScriptedRandom : public Hotfix::RandomSource {
public:
    // Used from the front; a case appends to the back, and can check that it is empty to prove
    // that the scripted draws were all made.
    std::deque<float> values;
    float Range(float minInclusive, float maxInclusive) override {
        if (values.empty()) {
            // ADD_FAILURE records the failure without leaving the function, so a number must still
            // be returned; the lower bound is a valid one and lets the model finish.
            ADD_FAILURE() << "a draw over [" << minInclusive << ", " << maxInclusive << "] that the test did not script";
            return minInclusive;
        }
        const float v = values.front();
        values.pop_front();
        // Both ends are allowed. A number outside the range fails the test but is still returned,
        // so later results of that case may follow from the bad script.
        EXPECT_GE(v, minInclusive);
        EXPECT_LE(v, maxInclusive);
        return v;
    }
};

// The analytics events handed to the SDK, with their properties.
class RecordingAnalytics : public BaseLib::IAnalyticsProvider {
public:
    struct Event {
        std::string name;
        BaseLib::AnalyticsProperties properties;
        // Throws when the key is missing or when the value was stored as another type, even
        // another integer type, so the property must be an int32_t.
        int32_t Int(const std::string& key) const { return std::any_cast<int32_t>(properties.at(key)); }
        std::string Text(const std::string& key) const { return std::any_cast<std::string>(properties.at(key)); }
    };
    // The callback is never called, so code that waits for the analytics to be initialised would
    // not go on under this provider.
    void Initialize(std::function<void(const BaseLib::AnalyticsInitResult&)>) override {}
    void TrackDesignEvent(const std::string& name, const BaseLib::AnalyticsProperties& fields, bool) override {
        // Name and properties are copied, so later changes to the caller's map do not alter the
        // recorded event.
        events.push_back({name, fields});
    }
    // Returns copies in the order of tracking, so the index in the result is the nth event of that
    // name.
    std::vector<Event> Named(const std::string& name) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }
    std::vector<Event> events;
};

// Fills the config tables, with globalCells replacing or adding to the default global values.
// ASSERT_TRUE needs a void function and leaves only this one: after a failed load the tables
// further down are not loaded, while the caller runs on.
inline void LoadCollectionTables(const Cells& globalCells = {}) {
    using configrows::Rows;
    using namespace Hotfix;
    Cells global = {{"MaxChapter", "40"},   {"HeroAdNum", "5"}, {"CollectAdNum", "5"},
                    {"InitialItem", "1,500|2,50"}};
    // Overrides go in after the defaults, so a given key wins; for example {"HeroAdNum", "2"}
    // replaces the 5 and leaves the other values alone.
    for (const auto& [k, v] : globalCells) global[k] = v;
    ASSERT_TRUE(configrows::LoadGlobal(global));
    auto item = [](int id, int type) { return Cells{{"ID", std::to_string(id)}, {"Type", std::to_string(type)}, {"Name", "item " + std::to_string(id)}}; };
    ASSERT_TRUE(ItemConfig().Deserialize(Rows<ItemDef>({item(1, 1), item(2, 1), item(3, 1), item(31, 1), item(32, 1), item(33, 1),
                                                         item(34, 1), item(99, 1), item(105, 4), item(106, 4), item(201, 2),
                                                         item(202, 2), item(203, 2), item(204, 2), item(301, 3), item(302, 3),
                                                         item(303, 3), item(10011, 5), item(10012, 5), item(10013, 5),
                                                         item(11011, 5), item(12011, 5), item(13011, 5)})));
    // Each entry reads id, count, weight, and the weights of a box add up to 100. Both heroes of
    // box 106 have UnLock values above 1, so a fresh record at chapter 1 has reached neither.
    ASSERT_TRUE(RewardsConfig().Deserialize(Rows<RewardsDef>({{{"ID", "105"}, {"Reward", "1,100,50|201,5,20|203,10,30"}},
                                                              {{"ID", "106"}, {"Reward", "203,10,30|204,5,70"}}})));
    auto hero = [](int id, int unlock, int quality, int weight, int type, int adFrag) {
        return Cells{{"ID", std::to_string(id)},        {"UnLock", std::to_string(unlock)},
                     {"Quality", std::to_string(quality)}, {"Weight", std::to_string(weight)},
                     {"UnLockType", std::to_string(type)}, {"AdFragNum", std::to_string(adFrag)},
                     {"CriticalRate", "0.05"},             {"CriticalDamage", "0.5"}};
    };
    ASSERT_TRUE(HeroConfig().Deserialize(Rows<HeroDef>({hero(2001, 1, 1, 0, 3, 0), hero(201, 1, 1, 60, 1, 10),
                                                        hero(202, 1, 2, 30, 1, 5), hero(203, 2, 2, 30, 2, 5),
                                                        hero(204, 3, 3, 10, 1, 3)})));
    auto level = [](int id, int clip, const char* attrs) {
        return Cells{{"ID", std::to_string(id)}, {"Clip", std::to_string(clip)}, {"AttrList", attrs}};
    };
    // The id is the hero id times 100 plus the level: 20103 is hero 201 at level 3. Hero 202 has
    // no rows between 20201 and 20219, so its levels are not continuous.
    ASSERT_TRUE(HeroLevelConfig().Deserialize(Rows<HeroLevelDef>({level(20101, 2, "AttackRate,0.1"), level(20102, 3, "AttackRate,0.2|Hp,5"),
                                                                   level(20103, 4, ""), level(20201, 1, ""), level(20219, 5, ""),
                                                                   level(20220, 5, "")})));
    auto card = [](int id, int quality, int weight, int adFrag, const char* attr) {
        return Cells{{"ID", std::to_string(id)}, {"Quality", std::to_string(quality)}, {"Weight", std::to_string(weight)},
                     {"AdFragNum", std::to_string(adFrag)}, {"Attr", attr}};
    };
    // An attribute reads key, value at level 1, growth per level: 301 at level 2 has AttackRate
    // 0.05 + 0.01 = 0.06 and Hp 10 + 2 = 12.
    ASSERT_TRUE(CardConfig().Deserialize(Rows<CardDef>({card(301, 0, 10, 5, "AttackRate,0.05,0.01|Hp,10,2"),
                                                        card(302, 0, 30, 5, "HpRate,0.05,0.01"),
                                                        card(303, 2, 10, 2, "AttackRate,0.1,0.02")})));
    auto cost = [](int lv, int c0, int c2) {
        return Cells{{"ID", std::to_string(lv)}, {"Cost0", std::to_string(c0)}, {"Cost1", "3"}, {"Cost2", std::to_string(c2)}, {"Cost3", "8"}};
    };
    // The row is the current level and the column the card's quality: a Q0 card at level 1 pays
    // Cost0 = 2 shards and at level 2 pays 4. Cost1 and Cost3 stay fixed since no card here has
    // those qualities.
    ASSERT_TRUE(CardLevelConfig().Deserialize(Rows<CardLevelDef>({cost(1, 2, 5), cost(2, 4, 10), cost(3, 6, 15)})));
    auto slot = [](int id, int type, int c) { return Cells{{"ID", std::to_string(id)}, {"UnLockType", std::to_string(type)}, {"Cost", std::to_string(c)}}; };
    // The meaning of the cost follows the unlock type: type 1 is open from the start, type 2
    // counts advertisements and type 3 counts gems.
    ASSERT_TRUE(CardFormatConfig().Deserialize(Rows<CardFormatDef>({slot(1, 1, 0), slot(2, 1, 0), slot(3, 2, 3), slot(4, 3, 100)})));
    // The first number tells the kinds of reward apart: "1,105,1" names box 105, while "0,203,10"
    // gives 10 shards of hero 203 directly.
    ASSERT_TRUE(ChapterConfig().Deserialize(Rows<ChapterDef>({{{"ID", "1"}, {"BoxReward", "1,105,1"}},
                                                              {{"ID", "2"}, {"BoxReward", "0,203,10"}, {"Difficulty", "0"}},
                                                              {{"ID", "3"}}})));
    auto equip = [](int id, int category, int quality, int merge, const char* key, const char* init, const char* add) {
        return Cells{{"ID", std::to_string(id)},       {"Category", std::to_string(category)}, {"Quality", std::to_string(quality)},
                     {"MergeId", std::to_string(merge)}, {"AttrKey", key}, {"InitValue", init}, {"AddValue", add}};
    };
    // The merge id links an item to its next quality, and -1 ends the chain: 10011 leads to 10012
    // and then to 10013, which goes no further.
    ASSERT_TRUE(RoleEquipConfig().Deserialize(Rows<RoleEquipDef>({equip(10011, 1, 1, 10012, "Attack", "10", "2"),
                                                                   equip(10012, 1, 2, 10013, "Attack", "20", "2"),
                                                                   equip(10013, 1, 4, -1, "Attack", "30", "2"),
                                                                   equip(11011, 2, 1, -1, "Hp", "100", "10"),
                                                                   equip(12011, 3, 1, -1, "CriticalRate", "0.01", "0.01"),
                                                                   equip(13011, 4, 1, -1, "CriticalDamage", "0.1", "0.1")})));
    auto category = [](int id, int skill, int slotIdx) {
        return Cells{{"ID", std::to_string(id)}, {"Skill", std::to_string(skill)}, {"SlotIdx", std::to_string(slotIdx)},
                     {"SkillList1", "2002"}, {"Addition1", "DamageCount,1"}, {"SkillList2", "2002|2002"},
                     {"Addition2", "AttackRate,0.1"}, {"SkillList3", "1001"}, {"Addition3", "CriticalRate,0.05"}};
    };
    // Only category 1 has a skill of its own, and the slot index is the category id less one.
    ASSERT_TRUE(RoleEquipCategoryConfig().Deserialize(
        Rows<RoleEquipCategoryDef>({category(1, 2002, 0), category(2, 0, 1), category(3, 0, 2), category(4, 0, 3)})));
}

// Stand-ins that show nothing for the dialogs, tips and sounds the models reach (round trips).
inline void InstallSilentServices() {
    using namespace Hotfix;
    // Cleared first so that no handler of an earlier test remains among those not set below, such
    // as ShowItemUnlock.
    DataServices::ResetForTests();
    DataServices& s = DataServices::Installed();
    s.ShowRewards = [](const std::vector<ItemData>&, RewardType) {};
    s.ShowHeroUnlock = [](int32_t, bool, std::function<void()>) {};
    s.ShowHeroRewards = [](const std::vector<ItemData>&) {};
    s.ShowTip = [](const std::string&) {};
    s.PlayUISound = [](const std::string&) {};
}

// Every collection model, back to a fresh start.
inline void ResetCollectionModels() {
    using namespace Hotfix;
    // The models are singletons that outlive a test, so bag, cards and formation would otherwise
    // carry over into the next one.
    MapModel::ResetForTests();
    ItemModel::ResetForTests();
    HeroModel::ResetForTests();
    CardModel::ResetForTests();
    RoleModel::ResetForTests();
}

// Base of the collection tests. SetUp installs the recorders and tables but loads no record; a
// test calls Start itself, so it can first choose the record, the day or other tables. To start
// again with another record, call Reset before Start.
class CollectionTest : public ::testing::Test {
protected:
    struct Dialog {
        std::string what;  // "rewards", "hero unlock", "hero rewards", "item unlock"
        std::vector<Hotfix::ItemData> items;
        int32_t id = 0;
        bool rescue = false;
    };

    void SetUp() override {
        // Both resets come before the recorders are installed, so what an earlier test left behind
        // is gone by then.
        engine::Application::Reset();
        Reset();
        auto recorder = std::make_unique<RecordingAnalytics>();
        // The plain pointer is taken before the move, since the SDK owns the recorder afterwards.
        // It may be used only while that provider is installed, so not after TearDown has replaced
        // it.
        analytics = recorder.get();
        BaseLib::MiniGameSDK::Instance().SetProvider(std::move(recorder));
        // Reads the field on each call, so a test moves to the next day just by assigning today.
        Hotfix::DateHelper::SetServerDaySource([this] { return today; });
        Hotfix::DataServices& s = Hotfix::DataServices::Installed();
        s.ShowRewards = [this](const std::vector<Hotfix::ItemData>& items, Hotfix::RewardType) {
            dialogs.push_back({"rewards", items});
        };
        s.ShowHeroUnlock = [this](int32_t heroId, bool rescue, std::function<void()> onClose) {
            dialogs.push_back({"hero unlock", {}, heroId, rescue});
            // The callback is kept instead of run: the dialog counts as open until the test calls
            // the entry in unlockCloses. An empty callback adds no entry, so the indexes there can
            // differ from those in dialogs.
            if (onClose) unlockCloses.push_back(std::move(onClose));
        };
        s.ShowHeroRewards = [this](const std::vector<Hotfix::ItemData>& items) { dialogs.push_back({"hero rewards", items}); };
        s.ShowItemUnlock = [this](int32_t itemId) { dialogs.push_back({"item unlock", {}, itemId}); };
        s.SummonGuideRunning = [this] { return summonGuide; };
        s.ShowTip = [this](const std::string& text) { tips.push_back(text); };
        s.PlayUISound = [this](const std::string& name) { sounds.push_back(name); };
        // Loaded anew for each test, so tables or global values that one test replaced do not
        // reach the next.
        LoadCollectionTables();
    }
    void TearDown() override {
        Reset();
        // The handlers and the day source capture this fixture, so they must be removed before it
        // is destroyed; a later call would reach a dead object.
        Hotfix::DataServices::ResetForTests();
        BaseLib::TimeUtil::SetClockForTests(nullptr);
        BaseLib::MiniGameSDK::Instance().SetProvider(nullptr);
        Hotfix::DateHelper::SetServerDaySource(nullptr);
        engine::Application::Reset();
    }
    // Forgets the models and the record; the recorders stay.
    void Reset() {
        // The tables, handlers, day source and provider are left alone, so Start can follow at
        // once. Dialogs, tips and events recorded so far stay in their lists and still count in
        // later size checks.
        ResetCollectionModels();
        Hotfix::ServerDataManager::ResetForTests();
        Hotfix::LocalDataManager::ResetForTests();
        Hotfix::AnalyticsModel::ResetForTests();
        Hotfix::AnalyticsModel::ResetIdForTests();
        Hotfix::HttpManager::ResetForTests();
        Game::SkillAttributesManager::ResetForTests();
        Game::BattleManager::ResetForTests();
    }

    // Loads the saved record from `record` and starts the models in the log-in's order.
    void Start(const std::string& record = "{}") {
        // The record comes first because the models' Init works on it: for instance the card model
        // adds its starting slots to a record that has none.
        Hotfix::ServerDataManager::Instance().Init(record);
        Hotfix::MapModel::Instance().Init();
        Items().Init();
        Heroes().Init();
        Cards().Init();
        Roles().Init();
        // The script is attached after the Init calls, so only draws made from here on use its
        // numbers. The models are given a pointer to the fixture's member, which must outlive
        // their draws.
        Items().SetRandomSource(&random);
        Heroes().SetRandomSource(&random);
        Cards().SetRandomSource(&random);
    }

    static Hotfix::MapModel& Map() { return Hotfix::MapModel::Instance(); }
    static Hotfix::ItemModel& Items() { return Hotfix::ItemModel::Instance(); }
    static Hotfix::HeroModel& Heroes() { return Hotfix::HeroModel::Instance(); }
    static Hotfix::CardModel& Cards() { return Hotfix::CardModel::Instance(); }
    static Hotfix::RoleModel& Roles() { return Hotfix::RoleModel::Instance(); }
    static Hotfix::LocalDataManager& Records() { return Hotfix::LocalDataManager::Instance(); }
    // The bag's count of `id` without adding an entry; -1 when the bag has none.
    static int32_t InBag(int32_t id) {
        // Walks the saved list directly to tell a missing entry (-1) from one whose count is 0,
        // and stops at the first match.
        for (const Hotfix::ItemData& item : Records().UserData->Item)
            if (item.CId == id) return item.Num;
        return -1;
    }
    // The names of the events `source` raises from now on, with their int payloads when they have one.
    std::vector<std::string>& Record(Hotfix::EventSupport& source, const std::vector<std::string>& names) {
        for (const std::string& name : names)
            source.AddEventListener(name, [this](const Hotfix::BaseEvent& e) {
                // The payload pointer is null when the event carries no int, and then only the
                // event type is recorded. With a payload of -1 the text reads
                // "CardEvent.FormatCardUpdate -1".
                const int32_t* id = e.Payload<int32_t>();
                raised.push_back(id ? e.Type() + " " + std::to_string(*id) : e.Type());
            });
        return raised;
    }

    // A day number, not a date. Records that hold the same number count as written today, and
    // adding 1 makes the daily limits start over.
    int32_t today = 19000;
    bool summonGuide = false;
    ScriptedRandom random;
    RecordingAnalytics* analytics = nullptr;
    std::vector<Dialog> dialogs;
    std::vector<std::function<void()>> unlockCloses;
    std::vector<std::string> tips;
    std::vector<std::string> sounds;
    // Shared by all sources passed to Record, so the texts stand in the order in which the events
    // were raised, across models.
    std::vector<std::string> raised;
    testsupport::LogCapture log;
};

}  // namespace collection
