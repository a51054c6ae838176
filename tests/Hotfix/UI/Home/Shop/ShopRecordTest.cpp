// The shop page over a record that the local game server holds: logged in on 127.0.0.1, the
// scripted player buys, claims and opens through the real page and the record the server stores
// shows it; purchases the page refuses leave the stored record as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "Hotfix/LocalData/ServerDataManager.h"
#include "Hotfix/UI/Home/Shop/DailyShopItem.h"
#include "Hotfix/UI/Home/Shop/DailyShopView.h"
#include "Hotfix/UI/Home/Shop/DiamondShopView.h"
#include "Hotfix/UI/Home/Shop/BoxShopView.h"
#include "Hotfix/UI/Home/Shop/GoldShopBox.h"
#include "Hotfix/UI/Home/ShopScreensFixture.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "Hotfix/UI/support/ScreensGameServer.h"

namespace {

using namespace Hotfix;
using nlohmann::json;

// Runs the shop page against a game server started inside the test, so the checks can read the
// record as the server stored it and not only the client's models. A test logs in first, then
// opens the page, and waits for Saved() before it reads Stored().
class ShopRecordTest : public shoptest::ShopScreensFixture {
protected:
    void SetUp() override {
        ShopScreensFixture::SetUp();
        ASSERT_TRUE(local.Start());
        // The server gets the same instant that the fixture gave the client, so both agree on the
        // shop's day.
        local.server->SetTime(shoptest::kServerUtc);
    }
    void TearDown() override {
        // The page closes while the server is still up; the server stops before the base fixture
        // resets the models, and the paths are restored last.
        ClosePage();
        local.Stop();
        ShopScreensFixture::TearDown();
        screenstest::ScreensGameServer::RestorePaths();
    }

    static bool RunUntil(const std::function<bool()>& done) { return screenstest::ScreensGameServer::RunUntil(done, 20); }
    // Logs in by device id; the models start from the record the server holds.
    void LogIn() {
        RegisterGameModels();
        // Set before the log-in so that the first roll of goods uses the scripted draws and gives
        // rows 1 to 5. Both tests rely on the first good costing 100 gold.
        Shop().SetRandomSource(&random);
        LoginModel::Instance().Connect();
        ASSERT_TRUE(RunUntil([] { return LoginModel::Instance().Initialized(); }));
        ASSERT_TRUE(Saved());
    }
    // Waits until no change is pending and no upload is running. Both conditions are needed: an
    // upload may still be on its way when nothing is dirty, and new changes may have come in while
    // one ran.
    bool Saved() {
        auto& m = ServerDataManager::Instance();
        return RunUntil([&] { return !m.Dirty() && !m.UploadInFlight(); });
    }
    // Gives a null json when the server holds no record for this device.
    json Stored() {
        auto text = local.server->StoredRecord(BaseLib::DeviceUtil::GetDeviceId());
        return text ? json::parse(*text) : json();
    }
    // An item absent from the record counts as 0. The record must contain UserData and Item, since
    // operator[] on a const json does not create missing keys.
    static int32_t StoredCount(const json& record, int32_t id) {
        for (const json& item : record["UserData"]["Item"])
            if (item["CId"] == id) return item["Num"];
        return 0;
    }

    screenstest::ScreensGameServer local;
};

TEST_F(ShopRecordTest, TheScriptedPlayerBuysClaimsAndOpensAndTheStoredRecordShowsIt) {
    LogIn();
    // The key lets the player open a silver box without paying gems. It also gives the key
    // condition in done() a meaning, as a count of 0 would otherwise hold from the start.
    ItemModel::Instance().AddItem(ItemModel::ItemPlacement::Gm, ItemID::SliverBoxKey, 1, true);
    OpenPage();
    ScriptedPlayer player;
    player.AddScreenPlays();
    auto done = [] {
        return Shop().GetDailyDiamondTimes() == 1 && Shop().GetStageRewards().first == 1 && Count(ItemID::SliverBoxKey) == 0 &&
               Shop().GetDailyShopItem(0)->Num == 0;
    };
    // One step and one frame per round, at most 1500 rounds, so a player that gets stuck ends in a
    // failed assertion instead of a hang.
    for (int i = 0; i < 1500 && !done() && !player.Failed(); ++i) {
        player.Step(driver);
        driver.RunFrames(1);
    }
    // Checked before done() so that a failed player reports its own reason.
    ASSERT_FALSE(player.Failed()) << player.Failure();
    ASSERT_TRUE(done());
    ASSERT_TRUE(Saved());

    const json record = Stored();
    const json& shop = record["ShopData"];
    EXPECT_EQ(shop["dailyShop"]["diamondGetTimes"], 1) << "the free gems";
    EXPECT_EQ(shop["dailyShop"]["shopItems"][0]["Num"], 0) << "a daily good bought";
    EXPECT_EQ(shop["stageShop"]["stageClaimNum"], 1) << "the day's stage reward";
    EXPECT_EQ(StoredCount(record, ItemID::SliverBoxKey), 0) << "the key opened a silver box";
    // 500 gold - 100 for the good + 100 from the silver box and 100 from the first stage reward;
    // 50 gems + 50 free + 10 bought.
    EXPECT_EQ(StoredCount(record, ItemID::Gold), 600);
    EXPECT_EQ(StoredCount(record, ItemID::Diamond), 110);
    const std::vector<std::string>& moves = player.History();
    // The counts alone do not tell who caused them; the history shows that the player made each
    // move. Order is not checked.
    for (const char* what : {"claims the free gems of the daily shop", "buys a daily good it can afford", "opens a silver box with a key",
                             "claims the day's stage reward"})
        EXPECT_NE(std::find(moves.begin(), moves.end(), what), moves.end()) << what;
}

TEST_F(ShopRecordTest, RefusedPurchasesLeaveTheStoredRecordAsItWas) {
    LogIn();
    ItemModel::Instance().GetItem(ItemID::Gold).Num = 99;  // one short of the first good
    ItemModel::Instance().GetItem(ItemID::Diamond).Num = 49;  // one short of 800 gold
    // The counts were written directly into the items, so the record is saved explicitly. The
    // server must hold 99 gold and 49 gems before the baseline is read.
    LocalDataManager::Instance().UserData->Save();
    ASSERT_TRUE(Saved());
    const json before = Stored();
    OpenPage();
    // Index 0 is the gem gift, so index 1 is the first good, priced at 100 gold.
    TapOn(*page->Daily()->Items()[1]);
    Frames(2);
    TapIn(*page->Boxes()->Gold(), "btnSmall");  // 300 gems, no key
    Frames(2);
    ScrollTo(ShopView::kDiamondPath);
    TapIn(*page->Diamond(), DiamondShopView::kItem2Path);
    Frames(2);
    // The full list is compared, in tap order: 99 gold against 100, then 49 gems against 300 and
    // against 50. An extra or missing tip fails too.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"Not enough Coins", "Not enough Gems", "Not enough Gems"}));
    EXPECT_TRUE(rewards.empty());
    // Any change a refused tap had made would be uploaded by now, so the comparison below would
    // see it.
    ASSERT_TRUE(Saved());
    const json after = Stored();
    // Covers both the currencies that could be spent and goods that could be gained.
    for (int32_t id : {ItemID::Gold, ItemID::Diamond, ItemID::Ticket, ItemID::GoldBoxKey})
        EXPECT_EQ(StoredCount(after, id), StoredCount(before, id)) << id;
    EXPECT_EQ(after["ShopData"]["dailyShop"], before["ShopData"]["dailyShop"]);
    EXPECT_EQ(after["ShopData"]["boxShop"], before["ShopData"]["boxShop"]);
}

}  // namespace
