#include "Hotfix/Data/Login/LoginModel.h"

#include <gtest/gtest.h>

#include "Hotfix/Data/Login/LoginEvent.h"
#include "engine/Platform/Preferences.h"
#include "support/GameDataServerTest.h"

namespace {

using namespace Hotfix;
using testsupport::GameDataServerTest;
using Kind = gameserver::GameServer::Fault::Kind;

class LoginModelTest : public GameDataServerTest {};

TEST_F(LoginModelTest, TheFirstLogInLoadsTheRecordAndStartsTheModelsInOrderOnce) {
    std::vector<std::string> started;
    using Slot = GameModelRegistry::Slot;
    // Registered out of order: they start in the fixed order all the same.
    GameModelRegistry::Register(Slot::Guide, [&] { started.push_back("guide"); });
    GameModelRegistry::Register(Slot::Map, [&] { started.push_back("map"); });
    GameModelRegistry::Register(Slot::User, [&] {
        EXPECT_NE(LocalDataManager::Instance().UserData, nullptr);  // the record is there first
        EXPECT_TRUE(LoginModel::Instance().Initialized());          // so their saves are pushed
        started.push_back("user");
    });
    ASSERT_TRUE(server->Store()->Save(DeviceId(), R"({"UserData":{"maxLevel":4}})", 0, nullptr));
    int results = 0;
    LoginModel::Instance().AddEventListener(LoginEvent::LoginResult, [&](const BaseEvent& e) {
        ASSERT_NE(e.Payload<HttpResponseData>(), nullptr);
        ++results;
    });

    ASSERT_TRUE(LogIn());
    EXPECT_EQ(started, (std::vector<std::string>{"user", "map", "guide"}));
    EXPECT_EQ(User().maxLevel, 4);
    User().maxLevel = 5;  // in memory, not yet pushed
    ASSERT_TRUE(server->Store()->Save(DeviceId(), R"({"UserData":{"maxLevel":9}})", 0, nullptr));
    LoginModel::Instance().Connect();
    ASSERT_TRUE(RunUntil([&] { return results == 2; }));
    EXPECT_EQ(User().maxLevel, 5);  // a later log-in keeps the record and the models
    EXPECT_EQ(started.size(), 3u);

    std::vector<std::string> names;
    for (auto& e : AnalyticsEvents()) names.push_back(e["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"login_loading", "login_loaded", "login_loading", "login_loaded"}));
    auto first = AnalyticsEvents()[0]["properties"];
    EXPECT_EQ(first["trigger_num"], 0);  // before the record
    EXPECT_EQ(first["reach_level"], -1);
    auto loaded = AnalyticsEvents()[3]["properties"];
    EXPECT_EQ(loaded["trigger_num"], 2);
    EXPECT_TRUE(loaded["login_time"].is_number());
    EXPECT_EQ(loaded["user_id"], DeviceId());
}

TEST_F(LoginModelTest, TheOnlineTimeLogCountsSecondsPerServerDayAndPushesEachMinute) {
    int64_t now = 1700000000000;  // server day 19676 begins at 1699977600000 (UTC+8)
    BaseLib::TimeUtil::SetClockForTests([&] { return now; });
    server->SetTime(now);
    ASSERT_TRUE(LogIn());
    engine::Preferences::SetString("PlayerLogInfo", "[{\"LoginDay\":19670,\"OnlineTime\":30}]");
    LoginModel& m = LoginModel::Instance();
    m.StartLogUpdate();
    auto pushes = [&] { return RequestsTo("/api/logCollect/v1/logPush").size(); };

    Run(0.5, 0.01);  // the first tick starts today's entry at 1
    EXPECT_EQ(m.ReadLog().size(), 1u);  // stored by the next tick
    Run(1.0, 0.01);
    EXPECT_EQ(m.ReadLog(), (std::vector<LoginModel::LogInfo>{{19670, 30}, {19676, 2}}));
    Run(58.0, 0.5);
    Settle();
    Deliver();
    EXPECT_EQ(pushes(), 1u);  // at 60 s, never at 1
    // The server took both days; today's entry stays, the old day goes.
    EXPECT_EQ(m.ReadLog(), (std::vector<LoginModel::LogInfo>{{19676, 60}}));
    auto body = nlohmann::json::parse(RequestsTo("/api/logCollect/v1/logPush")[0].body);
    EXPECT_EQ(body["DeviceId"], DeviceId());
    EXPECT_EQ(body["LogInfo"].size(), 2u);

    now += 86400000;  // the next server day starts a new entry
    Run(61.0, 0.5);
    Settle();
    Deliver();
    EXPECT_EQ(pushes(), 2u);
    auto log = m.ReadLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].LoginDay, 19677);

    engine::Preferences::SetString("PlayerLogInfo", "not json");
    m.StartLogUpdate();
    Run(2.0, 0.5);
    EXPECT_EQ(m.ReadLog().size(), 1u);  // started again from an empty list
}

}  // namespace
