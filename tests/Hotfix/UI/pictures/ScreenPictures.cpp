// screen_pictures OUTDIR: a picture of every window and dialog layout of the screens, filled from
// the screens fixture's record and drawn by the desktop window back end, one PNG per entry named
// "<folder>_<name>.png". Run it under a private X server (tests/support/with_xvfb.sh); without a
// display it exits 77 (skipped). Exit 0 when every entry left a PNG that is not blank (more than
// one colour), 1 otherwise.
//
// A new screen adds its line to kEntries: the picture's name and how a player would come to see it
// (launch the dialog, open the window) over the fixture's world.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/UI/Common/AdsWaitWindow.h"
#include "Hotfix/UI/Common/ConfirmDialog.h"
#include "Hotfix/UI/Common/RewardsDialog.h"
#include "Hotfix/UI/Game/FailDialog.h"
#include "Hotfix/UI/Game/GamePauseDialog.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Home/CardView/CardDetailDialog.h"
#include "Hotfix/UI/Home/CardView/CardView.h"
#include "Hotfix/UI/Home/Main/AdsRewardDialog.h"
#include "Hotfix/UI/Home/Main/ComboDetailDialog.h"
#include "Hotfix/UI/Home/Main/DailyScreensFixture.h"
#include "Hotfix/UI/Home/Main/EntryRewardsDialog.h"
#include "Hotfix/UI/Home/Main/RoyalPassDialog.h"
#include "Hotfix/UI/Home/Main/SignIn/SignInDialog.h"
#include "Hotfix/UI/Home/Main/SubscribeDialog.h"
#include "Hotfix/UI/Home/Main/Task/TaskDialog.h"
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"
#include "Hotfix/UI/Game/ReviveDialog.h"
#include "Hotfix/UI/Game/RogueDialog.h"
#include "Hotfix/UI/Game/VictoryDialog.h"
#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Config/RougeSkillConfig.h"
#include "Hotfix/Config/TaskConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/UI/Home/Hero/HeroDetailDialog.h"
#include "Hotfix/UI/Home/Hero/HeroRewardsDialog.h"
#include "Hotfix/UI/Home/Hero/HeroUnlockDialog.h"
#include "Hotfix/UI/Home/Hero/HeroView.h"
#include "Hotfix/UI/Home/Main/ItemUnlockDialog.h"
#include "Hotfix/UI/Home/Main/UnlockDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipCompareDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipDialog.h"
#include "Hotfix/UI/Home/Role/RoleView.h"
#include "Hotfix/Config/GuideConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Config/TurnTableConfig.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/UI/Game/BuyItemDialog.h"
#include "Hotfix/UI/Guide/GuideWindow.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/UI/Home/HomeWindow.h"
#include "Hotfix/UI/Home/Main/AddPowerDialog.h"
#include "Hotfix/UI/Home/Shop/ShopView.h"
#include "Hotfix/UI/Home/ShopScreensFixture.h"
#include "Hotfix/UI/Icon/ItemIcon.h"
#include "Hotfix/UI/Login/LoginWindow.h"
#include "Hotfix/UI/System/KickDialog.h"
#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/UI/Home/Main/Racing/RacingOpenDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingStartDialog.h"
#include "Hotfix/UI/Home/Main/Setting/SettingDialog.h"
#include "Hotfix/UI/System/AccountDeletionDialog.h"
#include "Hotfix/UI/System/LoseConnectDialog.h"
#include "Hotfix/UI/System/ReConnectDialog.h"
#include "Hotfix/UI/System/UpdateAppDialog.h"
#include "Hotfix/UI/Home/HeroScreensFixture.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/UI/Home/Main/MainView.h"
#include "Hotfix/UI/Home/HomeFixture.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "engine/Desktop/DesktopPlatform.h"
#include "engine/Platform/Log.h"
#include "engine/UI/Image.h"
#include "tools/contentbuild/lib/AtlasPictures.h"
#include "tools/contentbuild/lib/FigureLayouts.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "engine/Animation/SkeletonData.h"

namespace {

using namespace Hotfix;

std::string g_outDir;

struct Entry {
    const char* name;  // "<folder>_<name>"
    std::function<void()> open;
    std::function<void()> close = {};  // after the picture: ends what `open` made that no window owns
};

void LaunchDialog(std::shared_ptr<AlertDialogView> dialog) { AlertDialogView::Launch(std::move(dialog), {}); }
void OpenWindow(uint32_t id) { engine::Fire(WindowManager::Instance().OpenWindow(id, {})); }

// A row of item icons under a plain panel, as a reward list shows them: ordinary items of quality
// 1 to 4 and an equipment item.
std::vector<std::unique_ptr<ItemIcon>> g_icons;

engine::Task<> ItemIconRow() {
    engine::GameObject* panel = engine::GameObject::CreateUI("IconPanel", screenstest::ScreensFixture::TopRoot());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({1000, 320});
    panel->AddComponent<engine::Image>()->SetColor(engine::Color{0.14f, 0.2f, 0.28f, 1});
    const std::pair<int32_t, int32_t> items[] = {{1, 1200}, {201, 5}, {4, 3}, {2, 40}, {11011, 1}};
    float x = -360;
    for (const auto& [id, count] : items) {
        std::unique_ptr<ItemIcon> icon = co_await ItemIcon::Create(rect);
        if (!icon) co_return;
        icon->Show(engine::MakeArgs(id, count));
        icon->SetPosition({x, 0});
        x += 180;
        g_icons.push_back(std::move(icon));
    }
}

// The card tab over a record with cards owned, placed, short of shards and ready to level up.
std::unique_ptr<CardView> g_cardView;

engine::Task<> CardTab() {
    auto* parent = static_cast<engine::RectTransform*>(screenstest::ScreensFixture::TopRoot());
    g_cardView = co_await CardView::Create(parent);
    if (g_cardView) g_cardView->Show({});
}

void CloseCardTab() {
    if (!g_cardView) return;
    engine::GameObject* go = g_cardView->DisplayObject();
    g_cardView->Hide(true);
    g_cardView.reset();
    if (go) engine::Destroy(go);
}

// The record the card pictures show: 301 placed at level 2 with enough shards, 302 owned and short,
// 303 not owned; 40 tickets, 120 gems, three open slots.
void CardRecord() {
    auto item = [](int id, int type, const char* name, const char* icon) {
        return collection::Cells{{"ID", std::to_string(id)}, {"Type", std::to_string(type)}, {"Quality", "1"},
                                 {"Name", name}, {"Icon", icon}, {"Description", name}};
    };
    (void)ItemConfig().Deserialize(configrows::Rows<ItemDef>(
        {item(1, 1, "Gold", "icon_item_1"), item(2, 1, "Gems", "icon_item_2"), item(3, 1, "Ticket", "icon_item_3"),
         item(21, 1, "Attack Door", "icon_item_21"), item(22, 1, "Double Exp", "icon_item_22"),
         item(301, 3, "Pet 301", "icon_card_301"), item(302, 3, "Pet 302", "icon_card_302"), item(303, 3, "Pet 303", "icon_card_303")}));
    ItemModel& items = ItemModel::Instance();
    items.GetItem(3).Num = 40;
    items.GetItem(2).Num = 120;
    items.GetItem(301).Num = 5;
    items.GetItem(302).Num = 1;
    CardModel::Instance().UnLockCard(301);
    CardModel::Instance().UnLockCard(302);
    LocalDataManager::Instance().CardData->cardLevels[0].lv = 2;
    LocalDataManager::Instance().CardData->cardTemplates = {301, -1, -1};
}
// The hero and role screens over a player who has come some way: top level 3, gold for the draws,
// shards to level, spare equipment in the bag.
void HeroRecord() {
    herotest::HeroScreensFixture::LoadHeroTables();
    if (UserData* user = LocalDataManager::Instance().UserData) user->maxLevel = 3;
    ItemModel::Instance().AddItem(ItemModel::ItemPlacement::Gm, 1, 1000, false);
    ItemModel::Instance().AddItem(ItemModel::ItemPlacement::Gm, 201, 2, false);
    RoleModel::Instance().AddRoleEquip(10012, 2, false);
    RoleModel::Instance().AddRoleEquip(11011, 4, false);
    RoleModel::Instance().AddRoleEquip(10011, 3, false);
}

// A home page made and shown as the home window does it, over the picture's whole screen.
std::unique_ptr<UIBaseView> g_page;

template <class V>
void ShowPage() {
    auto page = std::make_unique<V>();
    engine::GameObject* go = BaseLib::ResourceManager::ConstructUISync(V::kLayout);
    if (!go) return;
    go->transform()->SetParent(screenstest::ScreensFixture::TopRoot(), false);
    page->SetDisplayObject(go);
    page->Show({});
    g_page = std::move(page);
}

void LaunchDialog(std::shared_ptr<AlertDialogView> dialog, engine::Args args) { AlertDialogView::Launch(std::move(dialog), std::move(args)); }

// The battle as a player of top level 5 sees it: every booster in view, some in the bag, and 120 gems.
void BattleAtLevelFive() {
    configrows::LoadGlobal({{"ItemUnlockChapter", "2|3|4|6"}});
    std::vector<collection::Cells> items = {{{"ID", "1"}, {"Type", "1"}, {"Quality", "1"}, {"Icon", "icon_item_1"}},
                                            {{"ID", "2"}, {"Type", "1"}, {"Quality", "4"}, {"Icon", "icon_item_2"}}};
    const char* names[] = {"Rapid Fire", "Extra Units", "Recover", "Freeze"};
    for (int id = 11; id <= 14; ++id)
        items.push_back({{"ID", std::to_string(id)}, {"Type", "1"}, {"Quality", "2"}, {"Name", names[id - 11]},
                         {"Description", "Used at once in this battle."}});
    (void)ItemConfig().Deserialize(configrows::Rows<ItemDef>(items));
    LocalDataManager::Instance().UserData->maxLevel = 5;
    ItemModel& bag = ItemModel::Instance();
    bag.AddItem(ItemModel::ItemPlacement::BoosterBuy, 2, 120, false);
    bag.AddItem(ItemModel::ItemPlacement::BoosterBuy, 11, 3, false);
    bag.AddItem(ItemModel::ItemPlacement::BoosterBuy, 13, 1200, false);
    GameModel::Instance().GameStart();
    OpenWindow(GameWindow::kWindowId);
    engine::Application::Advance(0.2);
}

void EndBattle() {
    WindowManager::Instance().CloseWindow(GameWindow::kWindowId);
    if (GameModel* run = GameModel::Existing()) run->Dispose();
    GameModel::ResetForTests();
}

void Roulette() {
    std::vector<collection::Cells> rows;
    const char* colours[] = {"255,200,80", "80,160,255", "160,80,255", "80,255,160", "255,80,80", "255,230,0"};
    for (int id = 1; id <= 6; ++id)
        rows.push_back({{"ID", std::to_string(id)}, {"Name", "Entry " + std::to_string(id)}, {"Desc", "Heroes attack 10% faster."},
                        {"Weight", "10"}, {"Combo", "0"}, {"BgColor", colours[id - 1]}, {"Icon", "turn_" + std::to_string(id)}});
    (void)TurnTableConfig().Deserialize(configrows::Rows<TurnTableDef>(rows));
    LocalDataManager::Instance().UserData->comboTimes = 2;
    GameModel::Instance();
    OpenWindow(GameWindow::kWindowId);
    engine::Application::Advance(0.2);
    if (auto* window = WindowManager::Instance().GetWindow<GameWindow>(GameWindow::kWindowId)) window->ShowComboRandomView(true);
    engine::Application::Advance(5.0);  // the capsule, the roll, the result
}

void GuideOverTheBattle() {
    BattleAtLevelFive();
    LocalDataManager::Instance().UserData->maxLevel = 1;
    (void)GuideConfig().Deserialize(configrows::Rows<GuideDef>({{{"ID", "13"}, {"Key", "ClickBooster"}, {"Level", "1"}, {"Force", "1"},
                                                                  {"Finger", "1"}, {"WordsType", "1"}, {"NPCY", "200"}, {"AutoPlayTime", "0"},
                                                                  {"Words", "Tap a booster to use it!"}}}));
    GuideModel::ResetForTests();  // the guide model reads its rows when it starts
    GuideModel::Instance().Init();
    GuideModel::Instance().CheckGuide(GuideId::ClickBooster);
    engine::Application::Advance(1.5);
}

// The home window on one of its tabs, as a player who has opened every tab sees it.
void OpenHomeOn(HomeWindow::ViewType tab) {
    ShopModel::Instance().Init();  // as the log-in starts it: the home window holds the shop tab
    // The pop-ups a first showing raises for the levels given below have pictures of their own.
    DataServices::Installed().ShowHeroUnlock = nullptr;
    DataServices::Installed().ShowItemUnlock = nullptr;
    MainView::Dialogs().Unlock = nullptr;
    if (UserData* user = LocalDataManager::Instance().UserData) user->maxLevel = user->curLevel = 10;  // every tab open
    engine::Fire([](HomeWindow::ViewType type) -> engine::Task<> {
        co_await WindowManager::Instance().OpenWindow(HomeWindow::kWindowId, {});
        auto* home = WindowManager::Instance().GetWindow<HomeWindow>(HomeWindow::kWindowId);
        while (home && !home->PagesLoaded()) co_await engine::NextFrame();
        if (home) home->ChangeMenu(type, false);
    }(tab));
}

// The shop tab over a record with some of the day's goods bought, the gem gift and two gold gifts
// taken, a silver key in the bag, the silver box's hour running and one stage reward claimed; shown
// at the top (daily shop, boxes) or scrolled to its end (stage shop, gem shop).
std::unique_ptr<ShopView> g_shopView;
shoptest::CyclingRandom g_shopDraws;

engine::Task<> ShopTab(bool lower) {
    shoptest::LoadShopScreenTables();
    HttpManager::Instance().UpdateServerTime(shoptest::kServerUtc);
    g_shopDraws.next = 0;
    ShopModel::Instance().SetRandomSource(&g_shopDraws);
    ShopModel::Instance().Init();
    ShopModel& shop = ShopModel::Instance();
    ItemModel::Instance().GetItem(ItemID::SliverBoxKey).Num = 1;
    shop.ClaimItems(0);
    shop.ClaimDiamond();
    shop.AddGoldByAds(300);
    shop.AddGoldByAds(300);
    shop.DrawSliverBox(true, false);
    shop.ClaimStageRewards();
    // The pictures the layout names come from loaded atlases, as after the client's start-up.
    co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite("Icon", "icon_item_1");
    auto* parent = static_cast<engine::RectTransform*>(screenstest::ScreensFixture::TopRoot());
    g_shopView = co_await ShopView::Create(parent);
    if (!g_shopView) co_return;
    g_shopView->Show({});
    engine::RectTransform* content = g_shopView->Content();
    if (lower && content) content->SetAnchoredPosition({0, 2490.0f - 1540.0f});
}

void CloseShopTab() {
    if (g_shopView) {
        engine::GameObject* go = g_shopView->DisplayObject();
        g_shopView->Hide(true);
        g_shopView.reset();
        if (go) engine::Destroy(go);
    }
    ShopModel::ResetForTests();
}

// The server clock of a first reply: day 19000, 10:00 (before it the server day is the offset alone).
void ServerClock() { HttpManager::Instance().UpdateServerTime((int64_t{19000} * 86400 + 36000) * 1000 - HttpManager::kZoneOffsetMs); }

// A player some days in: three sign-ins (the fourth due), tasks half done, the pass's first level
// reached and its free reward taken, six advertisements watched today.
void DailyRecord() {
    ServerClock();
    dailytest::LoadSignInTable();
    const char* kinds[][2] = {{"StartBattle", "Start {0} battle"}, {"BattleVictory", "Win {0} battles"}, {"KillMonster", "Defeat {0} monsters"},
                              {"KillBoss", "Defeat {0} bosses"}, {"MergeTopTower", "Merge {0} top towers"}, {"ShowAds", "Watch {0} ad"},
                              {"SignIn", "Sign in {0} time"}, {"PowerBuy", "Buy energy {0} time"}, {"DrawBox", "Open {0} box"}};
    std::vector<collection::Cells> rows;
    for (int i = 0; i < 9; ++i) rows.push_back({{"ID", std::to_string(i + 1)}, {"Type", kinds[i][0]}, {"Desc", kinds[i][1]}});
    (void)TaskConfig().Deserialize(configrows::Rows<TaskDef>(rows));
    SignInModel::ResetForTests();
    SignInModel::Instance().Init();
    UserData& user = *LocalDataManager::Instance().UserData;
    user.signInData.totalSignTimes = 5;
    user.signInData.lastSignDay = DateHelper::ServerDay() - 1;
    TaskModel& tasks = TaskModel::Instance();
    tasks.CompleteTask(TaskModel::TaskEnum::KillMonster, 20);
    tasks.CompleteTask(TaskModel::TaskEnum::StartBattle, 1);
    tasks.CompleteTask(TaskModel::TaskEnum::MergeTopTower, 1);
    UserModel::Instance().AddRoyalPassExp(14);
    user.royalPass->claimList = {110};
    for (int i = 0; i < 6; ++i) UserModel::Instance().AddAdsNum();
}

// The result dialogs over a run (not started: its chapter pays nothing), while a race runs, whose
// widget they show.
void ResultRun() {
    ServerClock();
    UserModel::Instance().OpenRacing();
    UserModel::Instance().AddRacingLevel();
    GameModel::Instance();
}
void EndResultRun() {
    GameModel::ResetForTests();
    UserModel::Instance().SettleRacing(5);
}

const Entry kEntries[] = {
    {"System_KickDialog", [] { LaunchDialog(std::make_shared<KickDialog>()); }},
    {"Common_SettingDialog", [] { LaunchDialog(std::make_shared<SettingDialog>()); }},
    {"Common_SettingDialog_Debug", [] {
         BaseLib::DeviceUtil::SetIsDebug(true);
         LaunchDialog(std::make_shared<SettingDialog>());
     },
     [] { BaseLib::DeviceUtil::SetIsDebug(false); }},
    {"Main_RacingStartDialog", [] { LaunchDialog(std::make_shared<RacingStartDialog>()); }},
    {"Main_RacingOpenDialog", [] {
         UserModel::Instance().OpenRacing();
         UserModel::Instance().AddRacingLevel();
         LaunchDialog(std::make_shared<RacingOpenDialog>());
     },
     [] { UserModel::Instance().SettleRacing(5); }},
    {"System_AccountDeletionDialog", [] { LaunchDialog(std::make_shared<AccountDeletionDialog>()); }},
    {"System_DeletionConfirmDialog", [] { LaunchDialog(std::make_shared<DeletionConfirmDialog>()); }},
    {"System_ReConnectDialog", [] { LaunchDialog(std::make_shared<ReConnectDialog>()); }},
    {"System_LoseConnectDialog", [] { LaunchDialog(std::make_shared<LoseConnectDialog>()); }},
    {"System_UpdateAppDialog", [] { LaunchDialog(std::make_shared<UpdateAppDialog>()); }},
    {"Common_AdsWaitWindow", [] { OpenWindow(AdsWaitWindow::kWindowId); }},
    {"Common_ItemIcon", [] { engine::Fire(ItemIconRow()); }, [] { g_icons.clear(); }},
    {"Common_LoginWindow",
     [] {
         LoginWindow::SetBrowserHostQuery([] { return true; });  // the keypad of a browser host
         OpenWindow(LoginWindow::kWindowId);
     },
     [] { LoginWindow::SetBrowserHostQuery({}); }},
    {"Game_GameWindow", [] { OpenWindow(GameWindow::kWindowId); }},
    {"Main_StartPrepareDialog",
     [] {
         CardRecord();  // the booster rows
         LocalDataManager::Instance().UserData->comboTimes = 2;
         ItemModel::Instance().GetItem(21).Num = 1;
         StartPrepareDialog::Open();
     }},
    {"Main_ComboDetailDialog", [] { LaunchDialog(std::make_shared<ComboDetailDialog>()); }},
    {"Card_CardView", [] { CardRecord(); engine::Fire(CardTab()); }, [] { CloseCardTab(); }},
    {"Card_CardDetailDialog", [] { CardRecord(); CardDetailDialog::Open(302); }},
    {"Game_RogueDialog",
     [] {
         // Three cards of three rarities, the first recommended, the strip showing one skill taken.
         auto card = [](int id, const char* name, const char* desc, int skill, int quality, int bg, const char* icon) {
             return collection::Cells{{"ID", std::to_string(id)}, {"Name", name}, {"Desc", desc}, {"Skill", std::to_string(skill)},
                                      {"Quality", std::to_string(quality)}, {"BackGround", std::to_string(bg)}, {"Icon", icon},
                                      {"Corner", "corner_rare"}, {"Weight", "10"}};
         };
         EXPECT_TRUE(RougeSkillConfig().Deserialize(configrows::Rows<RougeSkillDef>(
             {card(3001, "Fire Arrow", "Arrows burn the\nfirst monster hit", 201, 1, 0, "rogue_3001"),
              card(3002, "Twin Shot", "Two arrows at\nonce", 201, 2, 2, "rogue_3002"),
              card(3003, "Frost Wall", "The wall slows\nmonsters by 20%", -1, 3, 3, "rogue_3003")})));
         std::vector<const RougeSkillDef*> offers;
         for (const RougeSkillDef& row : RougeSkillConfig::GetDefDic())
             if (offers.size() < 3) offers.push_back(&row);
         GameModel::Instance();
         StageManager::Instance().EnterStage(StageType::GameStage, {});  // it closes itself off the battle
         AlertDialogView::Launch(std::make_shared<RogueDialog>(), engine::MakeArgs(offers, true));
     },
     [] { GameModel::ResetForTests(); }},
    // Over a run, during a race, as the settlement opens them.
    {"Game_VictoryDialog", [] { ResultRun(); LaunchDialog(std::make_shared<VictoryDialog>()); }, EndResultRun},
    {"Game_FailDialog", [] { ResultRun(); LaunchDialog(std::make_shared<FailDialog>()); }, EndResultRun},
    {"Game_ReviveDialog", [] { LaunchDialog(std::make_shared<ReviveDialog>()); }},
    {"Game_GamePauseDialog", [] { LaunchDialog(std::make_shared<GamePauseDialog>()); }},
    {"Common_RewardsDialog", [] { RewardsDialog::ShowRewards({{1, 1200}, {2, 40}, {201, 5}, {4, 3}}, RewardType::Item); }},
    {"Common_ConfirmDialog",
     [] { ConfirmDialog::Launch("Leave the battle?", "Your progress in this battle is lost.", "Stay", "Leave", {}, {}, {}); }},
    {"Hero_HeroView", [] { HeroRecord(); ShowPage<HeroView>(); }, [] { g_page.reset(); }},
    {"Hero_HeroDetailDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<HeroDetailDialog>(), engine::MakeArgs(int32_t{201})); }},
    {"Hero_HeroRewardsDialog",
     [] { HeroRecord(); LaunchDialog(std::make_shared<HeroRewardsDialog>(), engine::MakeArgs(std::vector<ItemData>{{201, 1}, {202, 3}, {201, 1}, {202, 1}})); }},
    {"Hero_HeroUnlockDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<HeroUnlockDialog>(), engine::MakeArgs(int32_t{202}, true)); }},
    {"Main_ItemUnlockDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<ItemUnlockDialog>(), engine::MakeArgs(int32_t{12})); }},
    {"Main_UnlockDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<UnlockDialog>(), engine::MakeArgs(UnlockType::Hero)); }},
    {"Role_RoleView", [] { HeroRecord(); ShowPage<RoleView>(); }, [] { g_page.reset(); }},
    {"Role_RoleEquipDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<RoleEquipDialog>(), engine::MakeArgs(int32_t{0})); }},
    {"Main_TaskDialog", [] { DailyRecord(); TaskDialog::Open(); }, [] { SignInModel::ResetForTests(); }},
    {"Main_SignInDialog", [] { DailyRecord(); SignInDialog::Open(); }, [] { SignInModel::ResetForTests(); }},
    {"Main_EntryRewardsDialog", [] { ServerClock(); EntryRewardsDialog::Open(); }},
    {"Main_SubscribeDialog", [] { ServerClock(); SubscribeDialog::Open(); }},
    {"Main_RoyalPassDialog", [] { DailyRecord(); RoyalPassDialog::Open(); }, [] { SignInModel::ResetForTests(); }},
    {"Main_AdsRewardDialog", [] { DailyRecord(); AdsRewardDialog::Open(); }, [] { SignInModel::ResetForTests(); }},
    {"Role_RoleEquipCompareDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<RoleEquipCompareDialog>(), engine::MakeArgs(int32_t{10012})); }},
    {"Game_GameWindow_Boosters", BattleAtLevelFive, EndBattle},
    {"Game_BuyItemDialog",
     [] {
         BattleAtLevelFive();
         AlertDialogView::Launch(std::make_shared<BuyItemDialog>(), engine::MakeArgs(int32_t{12}));
     },
     [] {
         AlertDialogView::CloseAll();
         EndBattle();
     }},
    {"Game_ComboRandomView", Roulette, EndBattle},
    {"Common_GuideWindow", GuideOverTheBattle,
     [] {
         WindowManager::Instance().CloseWindow(GuideWindow::kWindowId);
         EndBattle();
     }},
    {"Home_HomeWindow_Main", [] { OpenHomeOn(HomeWindow::ViewType::Main); }, [] { ShopModel::ResetForTests(); }},
    {"Home_HomeWindow_Shop", [] { OpenHomeOn(HomeWindow::ViewType::Shop); }, [] { ShopModel::ResetForTests(); }},
    {"Home_HomeWindow_Hero", [] { OpenHomeOn(HomeWindow::ViewType::Menu2); }, [] { ShopModel::ResetForTests(); }},
    {"Home_HomeWindow_Card", [] { OpenHomeOn(HomeWindow::ViewType::Menu4); }, [] { ShopModel::ResetForTests(); }},
    {"Home_HomeWindow_Role", [] { OpenHomeOn(HomeWindow::ViewType::Menu5); }, [] { ShopModel::ResetForTests(); }},
    {"Main_AddPowerDialog", [] { LaunchDialog(std::make_shared<AddPowerDialog>()); }},
    {"Shop_ShopView", [] { engine::Fire(ShopTab(false)); }, [] { CloseShopTab(); }},
    {"Shop_ShopView_Lower", [] { engine::Fire(ShopTab(true)); }, [] { CloseShopTab(); }},
};

// The atlases the content defines ("<name>.json" in its sprites folder), sorted.
std::vector<std::string> AtlasNames(const std::filesystem::path& sprites) {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(sprites))
        if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// More than one colour in the picture.
bool NotBlank(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    std::set<uint32_t> colours;
    for (int y = 0; y < s->h && colours.size() < 2; y += 4) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w && colours.size() < 2; x += 4) colours.insert(row[x]);
    }
    SDL_FreeSurface(s);
    return colours.size() > 1;
}

class ScreenPictures : public screenstest::ScreensFixture, public ::testing::WithParamInterface<Entry> {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        hometest::HomeFixture::LoadHomeContent(*loader);
        UseContentAtlases();  // the content's atlases over the home tables' small "Main"
        Start();
        PutFigures();
        engine::DesktopPlatform::Options o;
        o.vsync = false;
        o.sound = false;
        ASSERT_TRUE(desktop.Open(o));
    }
    void TearDown() override {
        desktop.Close();
        engine::SkeletonData::SetSource({});
        Hotfix::UIExtensions::SetNumberText(nullptr);
        ScreensFixture::TearDown();
    }
    // Every atlas of the content with its pictures, as the content build packs them, in place of
    // the fixture's picture-less ones: the icons show their labelled tiles.
    void UseContentAtlases() {
        const std::filesystem::path atlas = std::filesystem::path(LB_SOURCE_DIR) / "content" / "atlas";
        for (const std::string& name : AtlasNames(atlas / "sprites")) {
            std::ifstream in(atlas / "sprites" / (std::string(name) + ".json"), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            contentbuild::BuildReport report;
            std::optional<std::vector<uint8_t>> packed = contentbuild::AtlasPictures::Embed(text.str(), atlas / "pictures", report);
            ASSERT_TRUE(packed) << name << ": " << (report.Errors().empty() ? "" : report.Errors().front());
            loader->Put("Atlas/" + std::string(name) + ".spriteAtlas", engine::AssetKind::Atlas,
                        std::string(packed->begin(), packed->end()));
        }
    }
    // The figures of the heroes, the role hero and the effects from the content's skeleton data, as
    // the content build makes their templates: labelled stand-ins of their current animation.
    void PutFigures() {
        const std::filesystem::path spine = std::filesystem::path(LB_SOURCE_DIR) / "content" / "battle" / "Spine";
        engine::SkeletonData::SetSource([spine](const std::string& name) -> std::shared_ptr<const engine::SkeletonData> {
            std::ifstream in(spine / (name + ".json"), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            return in ? engine::SkeletonData::Parse(text.str()) : nullptr;
        });
        for (const char* id : {"201", "202", "203", "204", "205", "206", "2001"})
            loader->Put(std::string("Hero/") + id + "_spine.prefab", engine::AssetKind::Layout,
                        contentbuild::FigureLayouts::LayoutText(std::string(id) + "_spine", true));
    }
    // Frames as the client runs them: the frame, then the window's draw and present.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Application::RunFrame(1.0f / 60);
            desktop.Present();
        }
    }
    engine::DesktopPlatform desktop;
};

TEST_P(ScreenPictures, Picture) {
    GetParam().open();
    Frames(60);  // the layout arrives and the pop-in ends
    const std::string path = (std::filesystem::path(g_outDir) / (std::string(GetParam().name) + ".png")).string();
    ASSERT_TRUE(desktop.SaveScreenshot(path));
    EXPECT_TRUE(NotBlank(path)) << path << " is blank";
    std::printf("screen_pictures: %s\n", path.c_str());
    if (GetParam().close) GetParam().close();
}

INSTANTIATE_TEST_SUITE_P(Every, ScreenPictures, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_pictures OUTDIR\n");
        return 2;
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("SKIPPED: no display; run through tests/support/with_xvfb.sh\n");
        return 77;
    }
    g_outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(g_outDir, ec);
    if (!std::filesystem::is_directory(g_outDir)) {
        std::fprintf(stderr, "screen_pictures: the folder %s cannot be made\n", g_outDir.c_str());
        return 1;
    }
    engine::Log::SetMainThread();
    engine::Log::SetEchoLevel(engine::LogType::Error);
    const int failed = RUN_ALL_TESTS();
    // Every entry's picture is there and not blank.
    int missing = 0;
    for (const Entry& e : kEntries) {
        const std::string path = (std::filesystem::path(g_outDir) / (std::string(e.name) + ".png")).string();
        if (!std::filesystem::exists(path) || !NotBlank(path)) {
            std::fprintf(stderr, "screen_pictures: %s is missing or blank\n", path.c_str());
            ++missing;
        }
    }
    return failed == 0 && missing == 0 ? 0 : 1;
}
