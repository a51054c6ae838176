// The meta models against the local game server: started by the log-in, their changes reach the
// server with the push of the saved record, a new start of the program reads them back, the
// saves of a fight go out in a few uploads, and a deleted account stays deleted.
#include <gtest/gtest.h>

#include <functional>

#include "Hotfix/Data/Common/MetaFixture.h"
#include "Hotfix/SDK/AdsServices.h"
#include "support/GameDataServerTest.h"

namespace {

using namespace Hotfix;
using nlohmann::json;
using Kind = TaskModel::TaskEnum;

// The pinned server day. The rows compare the stored day marks of the advertisement counters and
// of the daily tasks with it.
constexpr int32_t kToday = 19002;

// Puts the user, task and guide models on top of the server test base and reads them back in two
// ways: Cell looks into the stored JSON, ShownProgress asks the running model.
class MetaRoundTripTest : public testsupport::GameDataServerTest {
protected:
    // State is dropped before the tables are loaded, and both happen before registration, so the
    // log-in that starts the models finds clean state and full tables.
    void ResetGameData() override {
        GameDataServerTest::ResetGameData();
        collection::ResetCollectionModels();
        meta::ResetMetaModels();
        meta::LoadMetaTables();
        // A single guide with no prerequisite and no follow-up, so that ending guide 4 leaves
        // exactly one id in the stored list.
        ASSERT_TRUE(GuideConfig().Deserialize(configrows::Rows<GuideDef>(
            {{{"ID", "4"}, {"Key", "ClickChapterRewards"}, {"Level", "1"}, {"Repeat", "false"}, {"PreGuide", "0"}, {"Next", "0"}}})));
        RegisterGameModels();
        // Installed gives the live set of services, so assigning to its members takes effect at
        // once. The empty functions let claims and guides run without a screen.
        DataServices& s = DataServices::Installed();
        s.ShowRewards = [](const std::vector<ItemData>&, RewardType) {};
        s.ShowTip = [](const std::string&) {};
        s.PlayUISound = [](const std::string&) {};
        s.ShowGuideWindow = [](int32_t) {};
        DateHelper::SetServerDaySource([] { return kToday; });
    }
    // Besides the data services and the day source, the advertisement services are put back too,
    // because starting the models ties them to the user model.
    void TearDown() override {
        GameDataServerTest::TearDown();
        DataServices::ResetForTests();
        AdsServices::ResetForTests();
        DateHelper::SetServerDaySource(nullptr);
    }

    static UserModel& Users() { return UserModel::Instance(); }
    static TaskModel& Tasks() { return TaskModel::Instance(); }
    // Gives null when no element has the id; a field read from it then equals no expected number,
    // and the check fails cleanly.
    static json Cell(const json& list, int32_t id) {
        for (const json& e : list)
            if (e.value("id", -1) == id) return e;
        return json();
    }
    // The result -1 means the task is not in the shown list, which differs from a shown task with
    // progress 0.
    static int32_t ShownProgress(int32_t id) {
        for (const TaskCeil& c : Tasks().GetTaskCeilList())
            if (c.id == id) return c.progress;
        return -1;
    }
};

TEST_F(MetaRoundTripTest, EveryModelsStateReachesTheServerAndComesBack) {
    // The stored check gets the user part for short access and the whole record as well, because
    // the guide list lies outside the user part.
    struct Row {
        const char* what;
        std::function<void()> act;
        std::function<bool(const json& user, const json& record)> stored;
        std::function<bool()> reloaded;
    };
    // All rows act on one account, and the reload checks run after the last of them, so each must
    // still hold with the later changes added. Order counts too: 12 keys bring the pass to level 1
    // with 2 left over, a step of 10, and just then can the next row claim the level 1 reward.
    const Row rows[] = {
        // The roll alone is saved: otherwise yesterday's counters would come back with the next start.
        {"the advertisement counters' day roll", [] { Users().GetAdsRewardInfo(); },
         [](const json& u, const json&) { return u["adsDay"] == kToday; },
         [] { return LocalDataManager::Instance().UserData->adsDay == kToday; }},
        {"a watched advertisement counted through the advertisement seam", [] { AdsServices::Installed().AddUserAdsNum(); },
         [](const json& u, const json&) { return u["adsNum"] == 1; },
         [] { return Users().GetAdsRewardInfo() == std::make_pair(1, 0); }},
        {"task progress", [] { Tasks().CompleteTask(Kind::KillMonster, 3); },
         [](const json& u, const json&) {
             return u["taskData"]["dailyServerDay"] == kToday && Cell(u["taskData"]["dailyTask"], 3)["progress"] == 3 &&
                    Cell(u["taskData"]["weeklyTask"], 3)["progress"] == 3;
         },
         [] { return ShownProgress(3) == 3; }},
        {"a claimed task",
         [] {
             // The task has to be completed before its reward can be claimed. This does not touch
             // the advertisement counter, which is still 1 after the reload.
             AdsServices::Installed().CompleteAdsTask();
             Tasks().ClaimCeilRewards(6);
         },
         [](const json& u, const json&) { return Cell(u["taskData"]["dailyTask"], 6)["claim"] == true; },
         [] { return Tasks().GetMyScore() == TaskModel::kScorePerTask; }},
        {"a race", [] { ASSERT_TRUE(Users().OpenRacing()); },
         [](const json& u, const json&) { return u["racingData"]["players"].size() == 4 && u["racingData"]["openTime"] > 0; },
         [] { return Users().HasOpenRacing() && Users().GetRacingData().players.size() == 4; }},
        {"season-pass keys", [] { Users().AddRoyalPassExp(12); },
         [](const json& u, const json&) { return u["royalPass"]["exp"] == 12 && u["royalPass"]["round"] == 2; },
         [] { return Users().GetRoyalPassLevel() == 1 && Users().RoyalPassLevelExp == 2; }},
        {"a season-pass reward", [] { Users().ClaimRoyalItem(1, false); },
         [](const json& u, const json&) { return u["royalPass"]["claimList"] == json::array({110}); },
         [] { return Users().CheckRoyalItemClaim(1, false) && !Users().HasRoyalPassReward(); }},
        {"a finished guide", [] { GuideModel::Instance().EndGuide(4, true); },
         [](const json&, const json& r) { return r["GuideData"]["guides"] == json::array({4}); },
         [] { return GuideModel::Instance().IsFinished(4); }},
    };

    ASSERT_TRUE(LogIn());
    for (GameModelRegistry::Slot slot : {GameModelRegistry::Slot::User, GameModelRegistry::Slot::Task, GameModelRegistry::Slot::Guide})
        EXPECT_TRUE(GameModelRegistry::IsRegistered(slot));
    EXPECT_TRUE(Users().IsInitialized());
    // Lets the saves caused by the start itself go out first, so that they do not mix with the
    // save of the first row.
    ASSERT_TRUE(RunUntilSaved());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        // Waits for the push of this row before reading the server's copy; until then the change
        // exists in memory alone.
        ASSERT_TRUE(RunUntilSaved());
        const json record = StoredRecord();
        EXPECT_TRUE(row.stored(record["UserData"], record)) << record["UserData"].dump();
    }

    // One restart serves all rows, which also shows that no model's save overwrote what another
    // had stored.
    Restart();
    ASSERT_TRUE(LogIn());
    for (const Row& row : rows) EXPECT_TRUE(row.reloaded()) << row.what;
}

TEST_F(MetaRoundTripTest, TheKillsOfAFightGoOutInAFewUploads) {
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(RunUntilSaved());
    // The log-in may already have uploaded, so that number is taken off below.
    const size_t before = RequestsTo("/userdata/upload").size();
    // 60 kills at 0.25 s each make the 15 s of fighting. Uploading on every kill would give 60
    // requests.
    for (int kill = 0; kill < 60; ++kill) {
        Tasks().CompleteTask(Kind::KillMonster, 1);
        Run(0.25);
    }
    ASSERT_TRUE(RunUntilSaved());
    const size_t uploads = RequestsTo("/userdata/upload").size() - before;
    EXPECT_GE(uploads, 1u);
    EXPECT_LE(uploads, 4u);  // 15 s of fighting: one upload per 5 s at most, and the last one
    const json task = StoredRecord()["UserData"]["taskData"];
    // The same 60 kills count differently: the daily task stops at 20, while the weekly one takes
    // them all.
    EXPECT_EQ(Cell(task["dailyTask"], 3)["progress"], 20);
    EXPECT_EQ(Cell(task["weeklyTask"], 3)["progress"], 60);
}

TEST_F(MetaRoundTripTest, ADeletedAccountStaysDeletedAndTheNextStartIsFresh) {
    ASSERT_TRUE(LogIn());
    Tasks().CompleteTask(Kind::KillMonster, 4);
    Users().AddAdsNum();
    ASSERT_TRUE(RunUntilSaved());
    // Proves that there was a record to delete; without it the null check below could pass for the
    // wrong reason.
    ASSERT_FALSE(StoredRecord().is_null());

    Users().DeleteAccountRequest();
    // Waits for both the request and its effect, since the request may be seen before the server
    // has dropped the record.
    ASSERT_TRUE(RunUntil([&] { return !RequestsTo("/userdata/clear").empty() && StoredRecord().is_null(); }, 5));
    // Counted after the deletion, so that an upload made from here on shows as a difference.
    const size_t uploads = RequestsTo("/userdata/upload").size();
    // The old record is still in memory and the models go on with it; none of it is saved.
    Tasks().CompleteTask(Kind::KillMonster, 4);
    Users().AddAdsNum();
    Users().AddRoyalPassExp(5);
    // Longer than the 5 s between uploads, so a save still waiting would have gone out within this
    // time.
    Run(8);
    EXPECT_EQ(RequestsTo("/userdata/upload").size(), uploads);
    EXPECT_TRUE(StoredRecord().is_null());

    Restart();
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(Users().GetAdsRewardInfo(), std::make_pair(0, 0));
    // Task 3 is shown with progress 0 although the record holds no daily cell at all: the shown
    // list does not depend on stored cells.
    EXPECT_EQ(ShownProgress(3), 0);
    EXPECT_TRUE(LocalDataManager::Instance().UserData->taskData.dailyTask.empty());
}

}  // namespace
