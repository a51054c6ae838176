// The daily dialogs' world: the screens fixture with the sign-in row (day d: 10 x d gold; at 5, 10,
// 15, 20 sign-ins: that many gems), the meta fixture's tasks, season pass and advertisement bonuses,
// the "Activity" atlas, the sign-in model started with the others, a server clock the test moves
// (the server day follows it), the stand-in advertisements (every request rewards) and a recorder of
// the home top bar's layer requests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Config/SignInConfig.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Home/Main/HostRewards.h"
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"
#include "Hotfix/UI/Home/CardScreensFixture.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "BaseLib/SDK/AdSDK.h"
#include "BaseLib/SDK/StandInAdProvider.h"
#include "engine/Core/Time.h"
#include "engine/UI/Image.h"
#include "engine/UI/TextGraphic.h"

namespace dailytest {

inline const char* kActivityAtlas = R"({"name": "Activity", "sprites": [
    {"name": "UI_qd_card1", "size": [180, 220]}, {"name": "UI_qd_card2", "size": [180, 220]}]})";

inline void LoadSignInTable() {
    collection::Cells signIn{{"ID", "1"}};
    for (int d = 1; d <= 7; ++d) signIn["Day" + std::to_string(d)] = "1," + std::to_string(d * 10);
    for (int t : {5, 10, 15, 20}) signIn["Total" + std::to_string(t)] = "2," + std::to_string(t);
    ASSERT_TRUE(Hotfix::SignInConfig().Deserialize(configrows::Rows<Hotfix::SignInDef>({signIn})));
}

class DailyScreensFixture : public screenstest::ScreensFixture {
public:
    static constexpr int64_t kDay = 19000;  // a Saturday

    void SetUp() override {
        ScreensFixture::SetUp();
        LoadSignInTable();
        loader->Put("Atlas/Activity.spriteAtlas", engine::AssetKind::Atlas, kActivityAtlas);
        Hotfix::SignInModel::ResetForTests();
        Hotfix::HostRewards::ResetForTests();
        Hotfix::StartPrepareDialog::TopBarLayer() = [this](bool high) { topBar.push_back(high); };
        // The device clock moves with the virtual clock, and the server clock with it.
        BaseLib::TimeUtil::SetClockForTests([] { return kDeviceNow + static_cast<int64_t>(engine::Time::UnscaledTime() * 1000.0); });
        SetServerSec(kDay * 86400 + 36000);
        ads = StartStandInAds();
    }
    void TearDown() override {
        Hotfix::AlertDialogView::CloseAll();
        Frames(2);
        Hotfix::StartPrepareDialog::TopBarLayer() = nullptr;
        Hotfix::HostRewards::ResetForTests();
        Hotfix::SignInModel::ResetForTests();
        Hotfix::AdsModel::ResetForTests();
        BaseLib::AdSDK::ResetForTests();
        ScreensFixture::TearDown();
    }

    // The models started over a record; a second call starts afresh over another one.
    void StartDaily(const std::string& record = "{}") {
        Hotfix::AlertDialogView::CloseAll();
        Frames(3);
        meta::ResetMetaModels();
        collection::ResetCollectionModels();
        Hotfix::SignInModel::ResetForTests();
        Hotfix::ServerDataManager::ResetForTests();
        Hotfix::LocalDataManager::ResetForTests();
        Start(record);
        Hotfix::SignInModel::Instance().Init();
    }
    // The server clock reads `serverSec` (already in UTC+8) from now on.
    static void SetServerSec(int64_t serverSec) {
        Hotfix::HttpManager::Instance().UpdateServerTime(serverSec * 1000 - Hotfix::HttpManager::kZoneOffsetMs);
    }
    static int64_t ServerSec() { return Hotfix::HttpManager::Instance().GetServerSec(); }

    // Launches a dialog and lets its layout, icons and sprites arrive. The fixture keeps the dialog
    // alive for the test, so that it can still be asked once it has closed.
    template <class D>
    D& Launch() {
        auto dialog = std::make_shared<D>();
        m_launched.push_back(dialog);
        Hotfix::AlertDialogView::Launch(dialog, {});
        Advance(0.6);
        EXPECT_TRUE(dialog->IsShow());
        return *dialog;
    }
    std::vector<std::shared_ptr<Hotfix::AlertDialogView>> m_launched;
    // A tap on a child of a view, as a player makes it.
    void TapIn(const Hotfix::UIBaseView& view, const std::string& child) {
        Tap(child.empty() ? engine::UITestDriver::PathOf(view.DisplayObject()) : PathIn(view, child));
        Frames(2);
    }
    // What a view shows, read as the card screens' tests read it.
    using Cards = cardtest::CardScreensFixture;
    static std::string Text(const Hotfix::UIBaseView& view, const std::string& path) { return Cards::Text(view, path); }
    static bool Shown(const Hotfix::UIBaseView& view, const std::string& path) { return Cards::Shown(view, path); }
    static float Fill(const Hotfix::UIBaseView& view, const std::string& path) { return Cards::Fill(view, path); }
    static bool Grey(const Hotfix::UIBaseView& view, const std::string& path) { return Cards::Grey(view, path); }
    static int32_t Count(int32_t item) { return Hotfix::ItemModel::Instance().GetItemNum(item); }
    static Hotfix::UserData& User() { return *Hotfix::LocalDataManager::Instance().UserData; }
    // Closes every rewards dialog the claims showed.
    void CloseAllRewards() {
        while (dynamic_cast<Hotfix::RewardsDialog*>(Hotfix::AlertDialogView::CurrentStacked())) CloseRewards();
        Frames(2);
    }

    std::vector<bool> topBar;  // the layer requests to the home top bar, in order (true: high)
    BaseLib::StandInAdProvider* ads = nullptr;
};

}  // namespace dailytest
