#include "Hotfix/LocalData/ServerDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Hotfix/Data/Login/LoginEvent.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Platform/Device.h"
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

// The saved state damaged between two runs, each form as a row: the player's progress is never set
// back by it, and what cannot be used is kept aside, not overwritten. Every row starts the same: the
// server has top chapter 5, the local copy holds top chapter 9 not yet uploaded (the server was
// failing).
struct Damage {
    const char* name;
    // Damages the data folder (or the server's record of `id`).
    std::function<void(const std::string& data, gameserver::GameServer& server, const std::string& id)> apply;
    int32_t level;           // the top chapter the next run goes on from
    const char* keptAside;   // what "record.json.bad" must hold afterwards (nullptr: not looked at)
    const char* said;        // what the log says of it
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

std::string LocalCopyText() { return testfiles::ReadText(ServerDataManager::LocalCopyPath()); }
void EditLocalCopy(const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json copy = nlohmann::json::parse(LocalCopyText());
    edit(copy);
    testfiles::WriteText(ServerDataManager::LocalCopyPath(), copy.dump());
}

constexpr const char* kStartId = "0123456789abcdef0123456789abcdef";
std::string g_damaged;  // the damaged bytes of the row that runs
constexpr const char* kKeptAside = "the unusable local copy of the record is kept as";

const Damage kDamages[] = {
    {"TruncatedLocalCopy", [](auto&, auto&, auto&) { g_damaged = LocalCopyText().substr(0, 40); }, 5, "", kKeptAside},
    {"EmptyLocalCopy", [](auto&, auto&, auto&) { g_damaged = ""; }, 5, "", kKeptAside},
    {"LocalCopyNotJson", [](auto&, auto&, auto&) { g_damaged = std::string("\x00\xff\x13 not json", 13); }, 5, "", kKeptAside},
    {"LocalCopyNotAnObject", [](auto&, auto&, auto&) { g_damaged = "[1,2,3]"; }, 5, "", kKeptAside},
    {"LocalCopyWithoutItsPendingMark",
     [](auto&, auto&, auto&) {
         nlohmann::json copy = nlohmann::json::parse(LocalCopyText());
         copy.erase("pending");
         g_damaged = copy.dump();
     },
     5, "", kKeptAside},
    {"LocalCopyWithAnUnreadableRecord",
     [](auto&, auto&, auto&) {
         nlohmann::json copy = nlohmann::json::parse(LocalCopyText());
         copy["data"] = "{\"UserData\":{\"maxLevel\":";
         g_damaged = copy.dump();
     },
     5, "", kKeptAside},
    {"OneFlippedBitInTheDeviceId",
     [](const std::string& data, auto&, auto&) { testfiles::WriteText(data + "/device_id", "1123456789abcdef0123456789abcdef"); },
     9, nullptr, "differs from its checked second copy; the device id is recovered from its second copy"},
    {"DamagedSecondCopyOfTheDeviceId",
     [](const std::string& data, auto&, auto&) { testfiles::WriteText(data + "/device_id.copy", std::string(kStartId) + " 00000000\n"); },
     9, nullptr, "device_id.copy' is damaged; it is written again"},
    {"BothDeviceIdFilesDamaged",
     [](const std::string& data, auto&, auto&) {
         testfiles::WriteText(data + "/device_id", "garbage");
         testfiles::WriteText(data + "/device_id.copy", "more garbage");
     },
     9, nullptr, "does not hold a device id; the device id is recovered from the id the local copy"},
    {"BothDeviceIdFilesGone",
     [](const std::string& data, auto&, auto&) {
         std::filesystem::remove(data + "/device_id");
         std::filesystem::remove(data + "/device_id.copy");
     },
     9, nullptr, "is missing; the device id is recovered from the id the local copy"},
    {"UnreadableRecordOnTheServer",
     [](auto&, gameserver::GameServer& server, const std::string& id) {
         EditLocalCopy([](nlohmann::json& copy) { copy["pending"] = false; });  // the last good copy, sent
         ASSERT_TRUE(server.Store()->Save(id, "{\"UserData\":{\"maxLevel\":", 0, nullptr));
     },
     9, "{\"UserData\":{\"maxLevel\":", "the saved record is not a JSON object; the game goes on from the local copy"},
};

class SavedStateDamageTest : public ServerPushTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SavedStateDamageTest, NeitherSetsTheProgressBackNorOverwritesWhatIsDamaged) {
    struct Recovery {
        Recovery() { ServerDataManager::InstallDeviceIdRecovery(); }
        ~Recovery() { engine::Device::SetIdRecovery({}, nullptr); }
    } recovery;
    testfiles::WriteText(data / "device_id", kStartId);
    ASSERT_TRUE(LogIn());
    User().maxLevel = 5;
    User().Save();
    ASSERT_TRUE(RunUntilSaved());
    server->AddFault({Kind::Http500, "/userdata/upload"});
    User().maxLevel = 9;
    User().Save();
    engine::Application::SetPaused(true);  // flushed: the local copy holds the change
    Run(0.5);
    ASSERT_NE(LocalCopyText().find("\\\"maxLevel\\\":9"), std::string::npos);
    Restart();
    server->ClearFaults();

    g_damaged.clear();
    GetParam().apply(data.Path(), *server, kStartId);
    const bool copyDamaged = GetParam().keptAside && !*GetParam().keptAside;
    if (copyDamaged) testfiles::WriteText(ServerDataManager::LocalCopyPath(), g_damaged);
    testsupport::LogCapture log;
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(DeviceId(), kStartId);
    EXPECT_EQ(User().maxLevel, GetParam().level);
    ASSERT_TRUE(RunUntilSaved());
    EXPECT_EQ(StoredRecord()["UserData"]["maxLevel"], GetParam().level);
    if (GetParam().keptAside) {
        EXPECT_EQ(testfiles::ReadText(ServerDataManager::LocalCopyPath() + ".bad"), copyDamaged ? g_damaged : GetParam().keptAside);
    }
    EXPECT_TRUE(log.Contains(GetParam().said));
    Restart();  // and it stays mended
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(DeviceId(), kStartId);
    EXPECT_EQ(User().maxLevel, GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(BetweenTwoRuns, SavedStateDamageTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
