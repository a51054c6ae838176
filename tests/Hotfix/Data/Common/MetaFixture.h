// The meta models (user with race and season pass, task, guide) on top of the collection models'
// fixture: their small tables, a server clock the test sets (seconds of the server clock, whose day
// is the server day), and recorders for the guide window and the battle's pause.
//
// The tables, in short:
//   advertisement rewards  1: 300 gold | 2: 20 gems | 3: box 105 and 2 of item 3
//   tasks    1 StartBattle, 2 BattleVictory, 3 KillMonster, ... 9 DrawBox (the kinds in order)
//   daily    KillMonster 20, MergeTopTower 3, DrawBox 1, ShowAds 1, StartBattle 1;
//            progress 20: 200 gold | 60: 20 gems | 80: 1 of item 3
//   weekly   KillMonster 100, BattleVictory 5; progress 50: 1000 gold
//   pass     levels 1-3 of 10 keys each; free 100 gold, advertisement 5 gems (level 3: box 105)
//   rivals   Ava (type 1, 90 s), Ben (2, 97 s), Cleo (3, 104 s), Dan (4, 111 s), Eve (1, 118 s)
#pragma once

#include <string>
#include <vector>

#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Config/BattlePassConfig.h"
#include "Hotfix/Config/GuideConfig.h"
#include "Hotfix/Config/RobotNameConfig.h"
#include "Hotfix/Config/TaskConfig.h"
#include "Hotfix/Config/TaskRewardConfig.h"
#include "Hotfix/Data/Analytics/AnalyticsModel.h"
#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/Net/Http/HttpManager.h"

namespace meta {

using collection::Cells;

inline void LoadMetaTables() {
    using configrows::Rows;
    using namespace Hotfix;
    collection::LoadCollectionTables({{"AdReward1", "1,300"}, {"AdReward2", "2,20"}, {"AdReward3", "105,1|3,2"}});
    const char* kinds[] = {"StartBattle", "BattleVictory", "KillMonster", "KillBoss", "MergeTopTower",
                           "ShowAds",     "SignIn",        "PowerBuy",    "DrawBox"};
    std::vector<Cells> tasks;
    for (int i = 0; i < 9; ++i) tasks.push_back({{"ID", std::to_string(i + 1)}, {"Type", kinds[i]}});
    ASSERT_TRUE(TaskConfig().Deserialize(Rows<TaskDef>(tasks)));
    ASSERT_TRUE(TaskRewardConfig().Deserialize(Rows<TaskRewardDef>(
        {{{"ID", "1"}, {"Tasks", "3,20,1,100|5,3,2,5|9,1,1,50|6,1,2,10|1,1,1,10"}, {"Rewards", "20,1,200|60,2,20|80,3,1"}},
         {{"ID", "2"}, {"Tasks", "3,100,1,1000|2,5,2,30"}, {"Rewards", "50,1,1000"}}})));
    ASSERT_TRUE(BattlePassConfig().Deserialize(Rows<BattlePassDef>({{{"ID", "1"}, {"Reward1", "1,100"}, {"Reward2", "2,5"}, {"Exp", "10"}},
                                                                    {{"ID", "2"}, {"Reward1", "1,100"}, {"Reward2", "2,5"}, {"Exp", "10"}},
                                                                    {{"ID", "3"}, {"Reward1", "1,100"}, {"Reward2", "105,1"}, {"Exp", "10"}}})));
    auto rival = [](int id, const char* name, int type, int time) {
        return Cells{{"ID", std::to_string(id)}, {"Name", name}, {"Type", std::to_string(type)}, {"Time", std::to_string(time)}};
    };
    ASSERT_TRUE(RobotNameConfig().Deserialize(Rows<RobotNameDef>(
        {rival(1, "Ava", 1, 90), rival(2, "Ben", 2, 97), rival(3, "Cleo", 3, 104), rival(4, "Dan", 4, 111), rival(5, "Eve", 1, 118)})));
    ASSERT_TRUE(GuideConfig().Deserialize(Rows<GuideDef>({})));
}

inline void ResetMetaModels() {
    Hotfix::UserModel::ResetForTests();
    Hotfix::TaskModel::ResetForTests();
    Hotfix::GuideModel::ResetForTests();
    Hotfix::AnalyticsModel::SetUserLevelSource(nullptr);
    Hotfix::LoginModel::SetPlayerIdSource(nullptr);
}

class MetaTest : public collection::CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        ResetMetaModels();
        LoadMetaTables();
        BaseLib::TimeUtil::SetClockForTests([] { return kDeviceNow; });
        SetServerSec(int64_t{19000} * 86400 + 36000);
        Hotfix::DataServices& s = Hotfix::DataServices::Installed();
        s.ShowGuideWindow = [this](int32_t row) { calls.push_back("guide window " + std::to_string(row)); };
        s.PauseBattle = [this] { calls.push_back("pause"); };
        s.ResumeBattle = [this] { calls.push_back("resume"); };
    }
    void TearDown() override {
        ResetMetaModels();
        CollectionTest::TearDown();
    }

    // The server clock reads `serverSec` seconds (already in UTC+8) from now on; the server day
    // follows it.
    void SetServerSec(int64_t serverSec) {
        Hotfix::HttpManager::Instance().UpdateServerTime(serverSec * 1000 - Hotfix::HttpManager::kZoneOffsetMs);
        today = static_cast<int32_t>(serverSec / 86400);
    }
    int64_t ServerSec() const { return Hotfix::HttpManager::Instance().GetServerSec(); }

    // The collection models, then the meta models in the log-in's order.
    void StartMeta(const std::string& record = "{}") {
        Start(record);
        User().Init();
        Tasks().Init();
        Guides().Init();
    }

    static Hotfix::UserModel& User() { return Hotfix::UserModel::Instance(); }
    static Hotfix::TaskModel& Tasks() { return Hotfix::TaskModel::Instance(); }
    static Hotfix::GuideModel& Guides() { return Hotfix::GuideModel::Instance(); }
    static Hotfix::UserData& UserRecord() { return *Records().UserData; }
    std::string Calls() {
        std::string s;
        for (const std::string& c : calls) s += c + "; ";
        calls.clear();
        return s;
    }

    static constexpr int64_t kDeviceNow = 1700000000000;
    std::vector<std::string> calls;
};

}  // namespace meta
