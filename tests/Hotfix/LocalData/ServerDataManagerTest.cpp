#include "Hotfix/LocalData/ServerDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Hotfix/Data/Login/LoginEvent.h"
#include "engine/FrameLoop/Application.h"
#include "support/GameDataServerTest.h"
#include "support/LogCapture.h"

namespace {

using namespace Hotfix;
using Kind = gameserver::GameServer::Fault::Kind;
using Fault = gameserver::GameServer::Fault;
using testsupport::GameDataServerTest;

class ServerPushTest : public GameDataServerTest {
protected:
    // Virtual seconds until the next upload starts (one tick of `step` granularity); -1 if none.
    double SecondsToNextUpload(double maxSeconds, const std::function<void()>& eachStep = nullptr) {
        auto& m = ServerDataManager::Instance();
        for (double t = 0; t < maxSeconds; t += 0.05) {
            if (eachStep) eachStep();
            BaseLib::TimerHeap::Tick(0.05f);
            if (m.UploadInFlight()) return t + 0.05;
        }
        return -1;
    }
};

TEST_F(ServerPushTest, SavesArePushedOnceAfterAQuietSecondButNeverHeldBackLong) {
    testsupport::LogCapture log;
    UserData early;
    early.Save();  // before the log-in: nothing
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(RunUntilSaved());
    EXPECT_EQ(log.CountErrors(""), 0);

    // Ten saves within half a second: one upload, a second after the last.
    for (int i = 0; i < 10; ++i) {
        User().comboTimes = i;
        User().Save();
        BaseLib::TimerHeap::Tick(0.05f);
    }
    EXPECT_NEAR(SecondsToNextUpload(5), 1.0, 0.06);
    const size_t uploads = RequestsTo("/userdata/upload").size();
    ASSERT_TRUE(RunUntilSaved());
    EXPECT_EQ(RequestsTo("/userdata/upload").size(), uploads + 1);
    EXPECT_EQ(StoredRecord()["UserData"]["comboTimes"], 9);
    EXPECT_EQ(StoredRecord().size(), 7u);  // the whole document, whichever record was saved

    // Saves every 200 ms, as in a fight: the upload still starts within the bound.
    int n = 0;
    const double first = SecondsToNextUpload(10, [&] {
        if (++n % 4 == 0) User().Save();
    });
    EXPECT_NEAR(first, 0.2 + ServerDataManager::kMaxSaveDelayMs / 1000.0, 0.06);  // from the first save
}

TEST_F(ServerPushTest, PushWaitsForTheLogIn) {
    ServerDataManager::Instance().Init("{}");
    LocalDataManager::Instance().UserData->Save();  // the log-in model is not initialised yet
    Run(3);
    EXPECT_FALSE(ServerDataManager::Instance().Dirty());
    EXPECT_TRUE(RequestsTo("/userdata/upload").empty());
}

// The failure and recovery paths of the log-in and the record push, each against the local server.
struct Scenario {
    const char* name;
    std::function<void(ServerPushTest&)> run;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class ServerPushScenarioTest : public ServerPushTest, public ::testing::WithParamInterface<Scenario> {
public:
    // Expose the fixture's helpers to the scenario bodies.
    using ServerPushTest::LogIn;
    using ServerPushTest::Restart;
    using ServerPushTest::Run;
    using ServerPushTest::RunUntil;
    using ServerPushTest::RunUntilSaved;
    using ServerPushTest::StoredRecord;
    using ServerPushTest::User;
    using ServerPushTest::data;
    using ServerPushTest::loginStageEntries;
    using ServerPushTest::RequestsTo;
    using ServerPushTest::server;
};

TEST_P(ServerPushScenarioTest, Runs) { GetParam().run(*this); }

// Fixture members are protected; the scenarios reach them through the scenario test, which is what
// every scenario runs in.
struct View {
    static ServerPushScenarioTest& S(ServerPushTest& t) { return static_cast<ServerPushScenarioTest&>(t); }
    static gameserver::GameServer& Server(ServerPushTest& t) { return *S(t).server; }
    static int& LoginStages(ServerPushTest& t) { return S(t).loginStageEntries; }
    static std::vector<gameserver::GameServer::RequestRecord> To(ServerPushTest& t, const char* path) {
        return S(t).RequestsTo(path);
    }
    static std::string Data(ServerPushTest& t) { return S(t).data.Path(); }
};

const Scenario kScenarios[] = {
    {"AFailedUploadStaysDirtyAndIsRetriedWithBackOff",
     [](ServerPushTest& t) {
         auto& s = View::S(t);
         ASSERT_TRUE(s.LogIn());
         ASSERT_TRUE(s.RunUntilSaved());
         View::Server(t).AddFault({Kind::Http500, "/userdata/upload", {}, 2});
         View::Server(t).ClearRequests();
         s.User().maxLevel = 12;
         s.User().Save();
         s.Run(1.5);  // the first try, at 1 s, fails
         EXPECT_TRUE(ServerDataManager::Instance().Dirty());
         s.Run(1);  // the retry 2 s after the failure has not come yet
         EXPECT_EQ(View::To(t, "/userdata/upload").size(), 1u);
         ASSERT_TRUE(s.RunUntilSaved(10));  // the retry fails again, the one 4 s later goes through
         EXPECT_EQ(View::To(t, "/userdata/upload").size(), 3u);
         EXPECT_EQ(s.StoredRecord()["UserData"]["maxLevel"], 12);
         EXPECT_EQ(View::LoginStages(t), 0);  // neither the stage nor a battle is left
     }},
    {"OneUploadInFlightAndTheNewestDocumentWins",
     [](ServerPushTest& t) {
         auto& s = View::S(t);
         ASSERT_TRUE(s.LogIn());
         ASSERT_TRUE(s.RunUntilSaved());
         View::Server(t).AddFault({Kind::Delay, "/userdata/upload", std::chrono::milliseconds(300), 1});
         s.User().comboTimes = 1;
         s.User().Save();
         ASSERT_TRUE(s.RunUntil([] { return ServerDataManager::Instance().UploadInFlight(); }, 3, 0.05));
         s.User().comboTimes = 2;
         s.User().Save();
         size_t most = 0;
         ASSERT_TRUE(s.RunUntil([&] {
             most = std::max(most, engine::HttpClient::Instance().InFlight());
             return !ServerDataManager::Instance().Dirty() && !ServerDataManager::Instance().UploadInFlight();
         }, 20, 0.2));
         EXPECT_EQ(most, 1u);
         EXPECT_EQ(s.StoredRecord()["UserData"]["comboTimes"], 2);
     }},
    {"AChangeMadeWhileTheServerIsAwayIsUploadedAtTheNextStart",
     [](ServerPushTest& t) {
         auto& s = View::S(t);
         ASSERT_TRUE(s.LogIn());
         ASSERT_TRUE(s.RunUntilSaved());
         View::Server(t).AddFault({Kind::Http500, "/userdata/upload"});
         s.User().maxLevel = 30;
         s.User().Save();
         engine::Application::SetPaused(true);  // flushed at once: the local copy is written
         EXPECT_TRUE(std::filesystem::exists(ServerDataManager::LocalCopyPath()));
         s.Run(0.5);
         EXPECT_EQ(s.StoredRecord()["UserData"]["maxLevel"], 1);

         s.Restart();
         View::Server(t).ClearFaults();
         ASSERT_TRUE(s.LogIn());
         EXPECT_EQ(s.User().maxLevel, 30);  // the local copy, not the server's older record
         ASSERT_TRUE(s.RunUntilSaved());
         EXPECT_EQ(s.StoredRecord()["UserData"]["maxLevel"], 30);

         s.Restart();  // sent: the next start takes the server's record again
         ASSERT_TRUE(s.LogIn());
         EXPECT_EQ(s.User().maxLevel, 30);
     }},
    {"AfterAnAccountDeletionTheOldRecordNeverComesBack",
     [](ServerPushTest& t) {
         auto& s = View::S(t);
         ASSERT_TRUE(s.LogIn());
         ASSERT_TRUE(s.RunUntilSaved());
         View::Server(t).AddFault({Kind::Delay, "/userdata/upload", std::chrono::milliseconds(200), 1});
         s.User().maxLevel = 8;
         s.User().Save();
         ASSERT_TRUE(s.RunUntil([] { return ServerDataManager::Instance().UploadInFlight(); }, 3));
         bool cleared = false;
         ServerDataManager::Instance().ClearRecord([&] { cleared = true; });  // an upload is in flight
         s.User().maxLevel = 9;
         s.User().Save();
         engine::Application::SetPaused(true);
         ASSERT_TRUE(s.RunUntil([&] { return cleared; }, 5));
         const size_t uploads = View::To(t, "/userdata/upload").size();
         s.Run(8);
         EXPECT_EQ(View::To(t, "/userdata/upload").size(), uploads);
         EXPECT_TRUE(s.StoredRecord().is_null());
         EXPECT_FALSE(std::filesystem::exists(ServerDataManager::LocalCopyPath()));

         s.Restart();
         ASSERT_TRUE(s.LogIn());
         EXPECT_EQ(s.User().maxLevel, 1);  // a fresh player
     }},
    {"AReplyWithoutTimeKeepsTheClock",
     [](ServerPushTest& t) {
         auto& s = View::S(t);
         View::Server(t).SetTime(1700000000000);
         ASSERT_TRUE(s.LogIn());
         ASSERT_TRUE(s.RunUntilSaved());
         View::Server(t).SetTime(1800000000000);
         View::Server(t).AddFault({Kind::NoTime, "/userdata/upload"});
         s.User().Save();
         ASSERT_TRUE(s.RunUntilSaved());
         EXPECT_EQ(HttpManager::Instance().GetServerDay(), (1700000000000 + HttpManager::kZoneOffsetMs) / HttpManager::kDayMs);
     }},
    {"AFailedLogInShowsTheFailureAndRetriesWithBackOff",
     [](ServerPushTest& t) {
         auto& s = View::S(t);
         View::Server(t).AddFault({Kind::Http500, "/userdata/download", {}, 2});
         View::Server(t).AddFault({Kind::NonOkStatus, "/userdata/download", {}, 1});
         int failures = 0, successes = 0;
         LoginModel::Instance().AddEventListener(LoginEvent::LoginResult, [&](const BaseEvent& e) {
             if (const auto* reply = e.Payload<HttpResponseData>()) {
                 EXPECT_EQ(reply->status, "ok");
                 ++successes;
             } else {
                 ++failures;
             }
         });
         LoginModel::Instance().Connect();
         s.Run(0.5);
         EXPECT_EQ(failures, 1);
         EXPECT_EQ(View::To(t, "/userdata/download").size(), 1u);
         s.Run(2.6);  // retries at +1 s and +2 s
         EXPECT_EQ(failures, 3);
         EXPECT_EQ(View::To(t, "/userdata/download").size(), 3u);
         ASSERT_TRUE(s.RunUntil([] { return LoginModel::Instance().Initialized(); }, 6));  // +4 s succeeds
         EXPECT_EQ(successes, 1);
         EXPECT_EQ(View::LoginStages(t), 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(AgainstTheLocalServer, ServerPushScenarioTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST_F(ServerPushTest, AnUnreadableRecordIsKeptAsideAndTheGameStartsFromDefaults) {
    testsupport::LogCapture log;
    ServerDataManager::Instance().Init("{\"UserData\":{\"maxLevel\":");
    ASSERT_NE(LocalDataManager::Instance().UserData, nullptr);
    EXPECT_EQ(LocalDataManager::Instance().UserData->maxLevel, 1);
    EXPECT_EQ(log.CountErrors("ServerData deserialization failed"), 1);
    EXPECT_EQ(testfiles::ReadText(ServerDataManager::LocalCopyPath() + ".bad"), "{\"UserData\":{\"maxLevel\":");
}

}  // namespace
