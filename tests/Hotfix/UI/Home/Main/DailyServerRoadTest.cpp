// The scripted player in the daily dialogs over two server days, against a real local game server
// on 127.0.0.1: each day it signs in, claims the finished task, the pass level it has the keys for
// (both rewards, the advertisement one through the stand-in advertisement), the advertisement bonus
// and the host rewards; the record the server stores shows each claim once a day.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/Data/Login/GameModelRegistry.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/UI/Home/Main/AdsRewardDialog.h"
#include "Hotfix/UI/Home/Main/DailyScreensFixture.h"
#include "Hotfix/UI/Home/Main/EntryRewardsDialog.h"
#include "Hotfix/UI/Home/Main/RoyalPassDialog.h"
#include "Hotfix/UI/Home/Main/SignIn/SignInDialog.h"
#include "Hotfix/UI/Home/Main/SubscribeDialog.h"
#include "Hotfix/UI/Home/Main/Task/TaskDialog.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "Hotfix/UI/support/ScreensGameServer.h"

namespace {

using namespace Hotfix;
using nlohmann::json;

constexpr int64_t kDayMs = 86400000;

class DailyServerRoadTest : public dailytest::DailyScreensFixture {
protected:
    void SetUp() override {
        DailyScreensFixture::SetUp();
        ASSERT_TRUE(game.Start());
        RegisterGameModels();
        // The shop is not part of these dialogs (and its tables are not loaded here).
        GameModelRegistry::Register(GameModelRegistry::Slot::Shop, [] {});
        HostRewards::SideBarQuery() = [] { return true; };
        HostRewards::FeedQuery() = [](std::function<void(bool)> answer) { answer(true); };
    }
    void TearDown() override {
        AlertDialogView::CloseAll();
        Frames(2);
        game.Stop();
        DailyScreensFixture::TearDown();
        screenstest::ScreensGameServer::RestorePaths();
    }

    static bool RunUntil(const std::function<bool()>& done) { return screenstest::ScreensGameServer::RunUntil(done, 20); }
    bool Saved() {
        auto& m = ServerDataManager::Instance();
        return RunUntil([&] { return !m.Dirty() && !m.UploadInFlight(); });
    }
    json Stored() {
        auto text = game.server->StoredRecord(BaseLib::DeviceUtil::GetDeviceId());
        return text ? json::parse(*text) : json();
    }
    // The server's clock and the client's at 10:00 of server day `day`.
    void ServerDay(int64_t day) {
        const int64_t utcMs = day * kDayMs + 36000000 - HttpManager::kZoneOffsetMs;
        game.server->SetTime(utcMs);
        HttpManager::Instance().UpdateServerTime(utcMs);
    }
    // What the day offers: a finished task, an advertisement bonus due, ten keys more.
    static void DayOfPlay() {
        TaskModel::Instance().CompleteTask(TaskModel::TaskEnum::StartBattle, 1);
        for (int i = 0; i < 5; ++i) UserModel::Instance().AddAdsNum();
        UserModel::Instance().AddRoyalPassExp(10);
    }
    // Launches the dialog and lets the player play it out (it closes the dialog when done).
    template <class D>
    void PlayDialog(ScriptedPlayer& player) {
        SCOPED_TRACE(typeid(D).name());
        AlertDialogView::Launch(std::make_shared<D>(), {});
        Advance(0.6);
        int idle = 0;
        for (int frame = 0; frame < 4000 && idle < 60; ++frame) {
            const int32_t before = player.MovesMade();
            ASSERT_TRUE(player.Step(driver)) << player.Failure();
            driver.RunFrames(1);
            idle = player.MovesMade() == before ? idle + 1 : 0;
        }
        EXPECT_EQ(OpenDialogCount(), 0u);
    }
    void PlayTheDay(ScriptedPlayer& player) {
        PlayDialog<SignInDialog>(player);
        PlayDialog<TaskDialog>(player);
        PlayDialog<RoyalPassDialog>(player);
        PlayDialog<AdsRewardDialog>(player);
        PlayDialog<EntryRewardsDialog>(player);
        PlayDialog<SubscribeDialog>(player);
    }

    screenstest::ScreensGameServer game;
};

TEST_F(DailyServerRoadTest, OverTwoServerDaysEachDialogsRewardIsClaimedOnceADayAndStored) {
    ServerDay(kDay);
    LoginModel::Instance().Connect();
    ASSERT_TRUE(RunUntil([] { return LoginModel::Instance().Initialized(); }));
    ASSERT_EQ(DateHelper::ServerDay(), kDay);
    ScriptedPlayer player;
    player.AddScreenPlays();

    DayOfPlay();
    PlayTheDay(player);
    ASSERT_TRUE(Saved());
    json user = Stored()["UserData"];
    EXPECT_EQ(user["signInData"]["totalSignTimes"], 1);
    EXPECT_EQ(user["taskData"]["dailyTask"][0]["claim"], true);
    EXPECT_EQ(user["royalPass"]["claimList"], json::array({111}));
    EXPECT_EQ(user["adsClaim"], 1);
    EXPECT_EQ(user["entryRewardDay"], kDay);
    EXPECT_EQ(user["subscribeDay"], kDay);
    const int32_t gemsAfterDay1 = Count(ItemID::Diamond);

    // The next server day: the same dialogs once more.
    ServerDay(kDay + 1);
    DayOfPlay();
    PlayTheDay(player);
    ASSERT_TRUE(Saved());
    user = Stored()["UserData"];
    EXPECT_EQ(user["signInData"]["totalSignTimes"], 2);
    EXPECT_EQ(user["signInData"]["lastSignDay"], kDay + 1);
    EXPECT_EQ(user["taskData"]["dailyServerDay"], kDay + 1);
    EXPECT_EQ(user["taskData"]["dailyTask"][0]["claim"], true);
    EXPECT_EQ(user["royalPass"]["claimList"], json::array({111, 211}));
    EXPECT_EQ(user["adsDay"], kDay + 1);
    EXPECT_EQ(user["adsClaim"], 1);
    EXPECT_EQ(user["entryRewardDay"], kDay + 1);
    EXPECT_EQ(user["subscribeDay"], kDay + 1);
    // Day two's gems: 50 side bar, 30 subscription, 5 for the pass's advertisement reward.
    EXPECT_EQ(Count(ItemID::Diamond) - gemsAfterDay1, 85);
    const auto& history = player.History();
    for (const char* move : {"signs in for the day", "claims a finished task", "claims a free pass reward",
                             "watches an advertisement for a pass reward", "claims an advertisement bonus",
                             "claims the side-bar gems", "claims the subscription gems"})
        EXPECT_EQ(std::count(history.begin(), history.end(), move), 2) << move;
}

}  // namespace
