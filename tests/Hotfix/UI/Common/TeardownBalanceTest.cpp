// Teardown balance of every registered view: opened, refreshed and hidden or closed the way its
// callers do it, a view leaves no timer, listener, tween or waiting routine behind. A view added to
// the registry without a line here fails, so a new view cannot skip the check.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Config/GuideConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/UI/Common/AdsWaitWindow.h"
#include "Hotfix/UI/Common/ConfirmDialog.h"
#include "Hotfix/UI/Common/RewardsDialog.h"
#include "Hotfix/UI/Common/ScreenViews.h"
#include "Hotfix/UI/Game/FailDialog.h"
#include "Hotfix/UI/Game/GamePauseDialog.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/Data/Card/Event/CardEvent.h"
#include "Hotfix/UI/Home/CardView/CardDetailDialog.h"
#include "Hotfix/UI/Home/CardView/CardView.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"
#include "Hotfix/UI/Home/Main/AdsRewardDialog.h"
#include "Hotfix/UI/Home/Main/ComboDetailDialog.h"
#include "Hotfix/UI/Home/Main/EntryRewardsDialog.h"
#include "Hotfix/UI/Home/Main/RoyalPassDialog.h"
#include "Hotfix/UI/Home/Main/SignIn/SignInDialog.h"
#include "Hotfix/UI/Home/Main/SubscribeDialog.h"
#include "Hotfix/UI/Home/Main/Task/TaskDialog.h"
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"
#include "Hotfix/UI/Game/ReviveDialog.h"
#include "Hotfix/UI/Game/RogueDialog.h"
#include "Hotfix/UI/Game/VictoryDialog.h"
#include "Hotfix/UI/Home/Main/Setting/AudioMusicContent.h"
#include "Hotfix/UI/Home/Hero/HeroDetailDialog.h"
#include "Hotfix/UI/Home/Hero/HeroRewardsDialog.h"
#include "Hotfix/UI/Home/Hero/HeroUnlockDialog.h"
#include "Hotfix/UI/Home/Hero/HeroView.h"
#include "Hotfix/UI/Home/Main/ItemUnlockDialog.h"
#include "Hotfix/UI/Home/Main/UnlockDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipCompareDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipDialog.h"
#include "Hotfix/UI/Home/Role/RoleView.h"
#include "Hotfix/UI/Game/BuyItemDialog.h"
#include "Hotfix/UI/Guide/GuideWindow.h"
#include "Hotfix/UI/Home/HomeWindow.h"
#include "Hotfix/UI/Home/Main/AddPowerDialog.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/UI/Home/Shop/ShopView.h"
#include "Hotfix/UI/Icon/ItemIcon.h"
#include "Hotfix/UI/Icon/RewardIcon.h"
#include "Hotfix/UI/Login/LoginWindow.h"
#include "Hotfix/UI/System/KickDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingOpenDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingStartDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingWidget.h"
#include "Hotfix/UI/Home/Main/Setting/SettingDialog.h"
#include "Hotfix/UI/System/AccountDeletionDialog.h"
#include "Hotfix/UI/System/LoseConnectDialog.h"
#include "Hotfix/UI/System/ReConnectDialog.h"
#include "Hotfix/UI/System/UpdateAppDialog.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "HotfixFramework/Event/EventSupport.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/Tweens.h"

namespace {

using namespace Hotfix;

// Runs a scripted round for the views in ScreenViews::All() and compares four live counts from
// before and after it. A Counters object reads the counts in its member initialisers, so declaring
// one is the measurement. The rounds map ties a view's registered name to its script, and the loop
// at the end looks the name up and runs the script twice. Common scripts live in the fixture,
// while views that need a model, changing arguments or asynchronous creation bring their own. A
// round must also undo its own preparations, because whatever they leave alive counts against the
// view.
struct Counters {
    int timers = BaseLib::TimerHeap::LiveTimerCount();
    size_t listeners = EventSupport::LiveListenerCount();
    int tweens = engine::Tweens::ActiveCount();
    size_t waits = engine::Routines::PendingWaitCount();
};

class TeardownBalanceTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Start();
        // The common parent for the icons, widgets and pages that a round creates by itself.
        list = engine::GameObject::CreateUI("List", TopRoot())->AddComponent<engine::RectTransform>();
        Frames(2);
    }
    // Opens a dialog, lets its layout arrive and its pop-in run, shows it again (a refresh), then
    // closes it and lets the deferred close end.
    static void DialogRound(const std::shared_ptr<AlertDialogView>& dialog) {
        AlertDialogView::Launch(dialog, {});
        Advance(0.05);  // inside the pop-in: its tweens are running
        // Shown again while the first pop-in still runs, the harder moment for a refresh: tweens
        // or listeners added a second time would remain after the close.
        dialog->Show({});
        Advance(0.5);
        // Guards against an empty success, since a dialog that never came up would leave the
        // counts balanced too.
        EXPECT_TRUE(dialog->IsShow());
        dialog->CloseAlert();
        Advance(0.5);
    }
    // A battle dialog over a run as the battle has it (made, not started), closed and then the run
    // gone; the flight after a result dialog's close has its second.
    static void BattleDialogRound(const std::shared_ptr<AlertDialogView>& dialog) {
        // Called for its effect: it makes the run, which has to exist before the dialog opens over
        // it.
        GameModel::Instance();
        DialogRound(dialog);
        Advance(1.5);
        // Existing() and not Instance(), because Instance() would make a new run just to dispose
        // of it if the dialog had already ended this one.
        if (GameModel* run = GameModel::Existing()) run->Dispose();
        Frames(3);
        // Removes the run within the round, so that the next pass and the views after it start
        // without one.
        GameModel::ResetForTests();
    }
    // A dialog round with the arguments its opener gives.
    static void DialogRound(const std::shared_ptr<AlertDialogView>& dialog, engine::Args args) {
        // The same arguments serve for the launch and for the refresh. A view whose refresh should
        // switch to other content needs its own script, as CardDetailDialog has.
        AlertDialogView::Launch(dialog, args);
        Advance(0.05);
        dialog->Show(args);
        Advance(0.5);
        EXPECT_TRUE(dialog->IsShow());
        dialog->CloseAlert();
        Advance(0.5);
    }
    // A home page: made as the home window makes it, shown twice, hidden, disposed.
    template <class V>
    static void PageRound() {
        // V needs a default constructor and a static kLayout. The page lives on the stack, so it
        // is gone when the round returns.
        V page;
        engine::GameObject* go = BaseLib::ResourceManager::ConstructUISync(V::kLayout);
        // A failed ASSERT leaves just this function. The test goes on and compares the counts for
        // a page that was not shown.
        ASSERT_NE(go, nullptr);
        go->transform()->SetParent(TopRoot(), false);
        page.SetDisplayObject(go);
        page.Show({});
        Advance(0.05);
        page.Show({});
        Advance(0.5);
        page.Hide(true);
        // The page lets go of its object first and the object is handed back afterwards. In the
        // other order the page would dispose while holding an object it had already given up.
        page.Dispose();
        BaseLib::ResourceManager::CollectObj(go, false);
        Frames(3);
    }
    engine::RectTransform* list = nullptr;
};

TEST_F(TeardownBalanceTest, EveryViewOpenedRefreshedAndClosedLeavesNoTimerListenerTweenOrWaitBehind) {
    // The keys must equal the names in the view registry, as the loop below finds a round by name
    // alone. Lambdas that use the list parent capture by reference, which is fine because the map
    // does not outlive the test body.
    const std::map<std::string, std::function<void()>> rounds = {
        {"ItemIcon", [&] {
             std::unique_ptr<ItemIcon> icon;
             // The target and the parent come in as parameters and not as captures: a coroutine
             // keeps its parameters in its own frame, while captures belong to the lambda object.
             // The referenced pointer must live until the creation has ended, which the wait below
             // sees to.
             auto make = [](std::unique_ptr<ItemIcon>& out, engine::RectTransform* parent) -> engine::Task<> {
                 out = co_await ItemIcon::Create(parent);
             };
             engine::Fire(make(icon, list));
             ASSERT_TRUE(engine::Application::RunUntil([&] { return icon != nullptr; }, 2));
             icon->Show(engine::MakeArgs(int32_t{1}, int32_t{3}));  // the atlas loads meanwhile
             // A second item straight after the first, without a frame between them, so two loads
             // overlap and the earlier one has to give way cleanly.
             icon->Show(engine::MakeArgs(int32_t{11011}, int32_t{1}));
             Frames(3);
             icon->Hide(true);
             // Fetched before Dispose, because the object is still needed afterwards to hand it
             // back.
             engine::GameObject* object = icon->DisplayObject();
             icon->Dispose();
             BaseLib::ResourceManager::CollectObj(object, false);
         }},
        {"RewardIcon", [&] {
             std::unique_ptr<RewardIcon> icon = RewardIcon::AddIcon(list, 2, 40);
             ASSERT_NE(icon, nullptr);
             icon->Show(engine::MakeArgs(int32_t{201}, int32_t{5}));
             Frames(3);
             icon->Hide(true);
             engine::GameObject* object = icon->DisplayObject();
             icon->Dispose();
             BaseLib::ResourceManager::CollectObj(object, false);
         }},
        {"RacingWidget", [&] {
             std::unique_ptr<RacingWidget> widget;
             auto make = [](std::unique_ptr<RacingWidget>& out, engine::RectTransform* parent) -> engine::Task<> {
                 out = co_await RacingWidget::Create(parent);
             };
             engine::Fire(make(widget, list));
             ASSERT_TRUE(engine::Application::RunUntil([&] { return widget != nullptr; }, 2));
             // There is no Show call here: the round covers what the creation itself starts.
             Frames(3);
             widget->Hide(true);
             engine::GameObject* object = widget->DisplayObject();
             widget->Dispose();
             BaseLib::ResourceManager::CollectObj(object, false);
         }},
        {"AdsWaitWindow", [] {
             // Opened directly and not through an advertisement request, so no callback is
             // waiting. The two half seconds stay well below the window's six-second time-out,
             // which means that the close ends the wait and not the clock.
             engine::Fire(WindowManager::Instance().OpenWindow(AdsWaitWindow::kWindowId, {}));
             Advance(0.5);
             engine::Fire(WindowManager::Instance().OpenWindow(AdsWaitWindow::kWindowId, {}));  // shown again: a refresh
             Advance(0.5);
             WindowManager::Instance().CloseWindow(AdsWaitWindow::kWindowId);
             Frames(3);
         }},
        {"KickDialog", [] { DialogRound(std::make_shared<KickDialog>()); }},
        {"ReConnectDialog", [] { DialogRound(std::make_shared<ReConnectDialog>()); }},
        {"LoseConnectDialog", [] { DialogRound(std::make_shared<LoseConnectDialog>()); }},
        {"UpdateAppDialog", [] { DialogRound(std::make_shared<UpdateAppDialog>()); }},
        {"SettingDialog", [] { DialogRound(std::make_shared<SettingDialog>()); }},
        {"RacingStartDialog", [] { DialogRound(std::make_shared<RacingStartDialog>()); }},
        {"RacingOpenDialog", [] { DialogRound(std::make_shared<RacingOpenDialog>()); }},
        {"AccountDeletionDialog", [] { DialogRound(std::make_shared<AccountDeletionDialog>()); }},
        {"DeletionConfirmDialog", [] { DialogRound(std::make_shared<DeletionConfirmDialog>()); }},
        {"LoginWindow", [] {
             // The keypad of a browser host: the phone path would start a log-in request.
             LoginWindow::SetBrowserHostQuery([] { return true; });
             engine::Fire(WindowManager::Instance().OpenWindow(LoginWindow::kWindowId, {}));
             Advance(0.5);
             engine::Fire(WindowManager::Instance().OpenWindow(LoginWindow::kWindowId, {}));
             Advance(0.5);
             WindowManager::Instance().CloseWindow(LoginWindow::kWindowId);
             Frames(3);
             // The query is static and would otherwise stay in force for the views that follow.
             LoginWindow::SetBrowserHostQuery({});
         }},
        {"RogueDialog", [] {
             // An empty skill list is enough, as the round checks what the dialog leaves behind
             // and not what it offers.
             const std::vector<const RougeSkillDef*> none;
             GameModel::Instance();
             AlertDialogView::Launch(std::make_shared<RogueDialog>(), engine::MakeArgs(none, false));
             Advance(0.5);
             // The round keeps no pointer to the dialog, so it closes whatever is open.
             AlertDialogView::CloseAll();
             Advance(0.5);
             GameModel::ResetForTests();
         }},
        {"VictoryDialog", [] { BattleDialogRound(std::make_shared<VictoryDialog>()); }},
        {"FailDialog", [] { BattleDialogRound(std::make_shared<FailDialog>()); }},
        {"ReviveDialog", [] { BattleDialogRound(std::make_shared<ReviveDialog>()); }},
        {"GamePauseDialog", [] { BattleDialogRound(std::make_shared<GamePauseDialog>()); }},
        {"RewardsDialog", [] {
             RewardsDialog::ShowRewards({{1, 20}, {2, 3}}, RewardType::GoldBox);
             Advance(5.0);  // the box opens, the icons come, the idle loop starts
             AlertDialogView::CloseAll();
             Advance(0.5);
         }},
        {"ConfirmDialog", [] {
             ConfirmDialog::Launch("Title", "Text", "No", "Yes", {}, {}, {});
             Advance(0.5);
             AlertDialogView::CloseAll();
             Advance(0.5);
         }},
        {"AudioMusicContent", [] {
             // Inside the pause dialog that holds it, shown and hidden with it.
             BattleDialogRound(std::make_shared<GamePauseDialog>());
         }},
        {"HeroView", [] { PageRound<HeroView>(); }},
        {"HeroDetailDialog", [] { DialogRound(std::make_shared<HeroDetailDialog>(), engine::MakeArgs(int32_t{201})); }},
        {"HeroRewardsDialog", [] {
             DialogRound(std::make_shared<HeroRewardsDialog>(), engine::MakeArgs(std::vector<ItemData>{{201, 1}, {202, 2}}));
         }},
        {"HeroUnlockDialog", [] { DialogRound(std::make_shared<HeroUnlockDialog>(), engine::MakeArgs(int32_t{201}, true)); }},
        {"ItemUnlockDialog", [] { DialogRound(std::make_shared<ItemUnlockDialog>(), engine::MakeArgs(int32_t{11})); }},
        {"UnlockDialog", [] { DialogRound(std::make_shared<UnlockDialog>(), engine::MakeArgs(UnlockType::Hero)); }},
        {"RoleView", [] { PageRound<RoleView>(); }},
        {"RoleEquipDialog", [] { DialogRound(std::make_shared<RoleEquipDialog>(), engine::MakeArgs(int32_t{0})); }},
        {"RoleEquipCompareDialog", [] { DialogRound(std::make_shared<RoleEquipCompareDialog>(), engine::MakeArgs(int32_t{10011})); }},
        {"GameWindow", [] {
             // Over a run as the game stage makes one before it opens the window; the run goes first
             // when the battle is left, then the window closes.
             GameModel::Instance();
             engine::Fire(WindowManager::Instance().OpenWindow(GameWindow::kWindowId, {}));
             Advance(0.5);
             engine::Fire(WindowManager::Instance().OpenWindow(GameWindow::kWindowId, {}));
             Advance(0.5);
             // Takes the run only if there still is one, so that leaving the battle does not make
             // a new one.
             if (GameModel* run = GameModel::Existing()) run->Dispose();
             WindowManager::Instance().CloseWindow(GameWindow::kWindowId);
             Frames(3);
             GameModel::ResetForTests();
         }},
        {"StartPrepareDialog", [] { DialogRound(std::make_shared<StartPrepareDialog>()); }},
        {"ComboDetailDialog", [] { DialogRound(std::make_shared<ComboDetailDialog>()); }},
        {"CardView", [&] {
             // Shown twice, with a grid rebuild still waiting for its deadline when it hides.
             std::unique_ptr<CardView> page;
             auto make = [](std::unique_ptr<CardView>& out, engine::RectTransform* parent) -> engine::Task<> {
                 out = co_await CardView::Create(parent);
             };
             engine::Fire(make(page, list));
             ASSERT_TRUE(engine::Application::RunUntil([&] { return page != nullptr; }, 2));
             page->Show({});
             Frames(3);
             page->Show({});
             // Sent through the model, so the page's own listener starts the rebuild, as it would
             // on a real card change.
             CardModel::Instance().DispatchEvent(CardEvent::CardChange);
             // One frame and no more: with a longer wait the rebuild would be finished, and the
             // hide would have nothing to cancel.
             Frames(1);
             page->Hide(true);
             engine::GameObject* object = page->DisplayObject();
             // Once this returns, a rebuild deadline that was not cancelled would still show among
             // the timers or the waiting routines.
             page->Dispose();
             BaseLib::ResourceManager::CollectObj(object, false);
         }},
        {"ShopView", [&] {
             // Shown twice, rebuilt by a re-roll while up, with picture loads still pending at the hide.
             ShopModel::Instance().Init();  // as the log-in starts it
             std::unique_ptr<ShopView> page;
             auto make = [](std::unique_ptr<ShopView>& out, engine::RectTransform* parent) -> engine::Task<> {
                 out = co_await ShopView::Create(parent);
             };
             engine::Fire(make(page, list));
             ASSERT_TRUE(engine::Application::RunUntil([&] { return page != nullptr; }, 2));
             page->Show({});
             Advance(1.5);  // the countdowns tick
             page->Show({});
             // The hide follows without a frame between them. A frame added here could let the
             // picture loads finish and would weaken the check.
             ShopModel::Instance().RefreshDailyItems();
             page->Hide(true);
             engine::GameObject* object = page->DisplayObject();
             page->Dispose();
             BaseLib::ResourceManager::CollectObj(object, false);
             // The model was started inside this round, so it has to go inside it as well. What it
             // still held would otherwise be counted against the page.
             ShopModel::ResetForTests();
         }},
        {"TaskDialog", [] { DialogRound(std::make_shared<TaskDialog>()); }},
        {"SignInDialog", [] {
             // Guarded because the round runs twice and does not reset the model, so the second
             // pass finds it started.
             if (!SignInModel::Instance().IsInitialized()) SignInModel::Instance().Init();
             DialogRound(std::make_shared<SignInDialog>());
         }},
        {"EntryRewardsDialog", [] { DialogRound(std::make_shared<EntryRewardsDialog>()); }},
        {"SubscribeDialog", [] { DialogRound(std::make_shared<SubscribeDialog>()); }},
        {"RoyalPassDialog", [] { DialogRound(std::make_shared<RoyalPassDialog>()); }},
        {"AdsRewardDialog", [] { DialogRound(std::make_shared<AdsRewardDialog>()); }},
        {"CardDetailDialog", [] {
             auto dialog = std::make_shared<CardDetailDialog>();
             AlertDialogView::Launch(dialog, engine::MakeArgs(int32_t{301}));
             Advance(0.5);
             // The refresh brings another card, 302 after 301, so the dialog has to replace its
             // content and not merely draw it again.
             dialog->Show(engine::MakeArgs(int32_t{302}));
             Advance(0.5);
             dialog->CloseAlert();
             Advance(0.5);
         }},
        {"BuyItemDialog", [] {
             // Made before the launch and reset after the close, so the dialog has a run for its
             // whole life.
             GameModel::Instance();  // the run it holds while open
             AlertDialogView::Launch(std::make_shared<BuyItemDialog>(), engine::MakeArgs(int32_t{11}));
             Advance(0.5);
             AlertDialogView::CloseAll();
             Advance(0.5);
             GameModel::ResetForTests();
         }},
        {"GuideWindow", [] {
             // Opened on a guide row twice (a refresh), its automatic end pending, then closed.
             ASSERT_TRUE(GuideConfig().Deserialize(configrows::Rows<GuideDef>(
                 {{{"ID", "1"}, {"Key", "ClickBooster"}, {"Finger", "1"}, {"WordsType", "1"}, {"Words", "Tap"}, {"AutoPlayTime", "3"}}})));
             engine::Fire(WindowManager::Instance().OpenWindow(GuideWindow::kWindowId, engine::MakeArgs(int32_t{1})));
             Advance(0.1);
             engine::Fire(WindowManager::Instance().OpenWindow(GuideWindow::kWindowId, engine::MakeArgs(int32_t{1})));
             Advance(1.0);
             WindowManager::Instance().CloseWindow(GuideWindow::kWindowId);
             Frames(3);
         }},
        {"HomeWindow", [] {
             engine::Fire(WindowManager::Instance().OpenWindow(HomeWindow::kWindowId, {}));
             Advance(1);  // the pages of the first showing load one after another
             // Opens the window while it is already up, which takes the refresh path over pages
             // that are loaded by now.
             engine::Fire(WindowManager::Instance().OpenWindow(HomeWindow::kWindowId, {}));
             Advance(0.5);
             WindowManager::Instance().CloseWindow(HomeWindow::kWindowId);
             Frames(3);
         }},
        {"MainView", [] {
             ShopModel::Instance().Init();  // as the log-in starts it: the window visits the shop tab
             // The main page shown, left for another tab, shown again (a refresh with its scroll,
             // map and flights), then hidden with the window.
             engine::Fire(WindowManager::Instance().OpenWindow(HomeWindow::kWindowId, {}));
             Advance(1);
             auto* home = WindowManager::Instance().GetWindow<HomeWindow>(HomeWindow::kWindowId);
             // Needed before the pointer is used. A failure ends this round only, and the loop
             // still compares the counts.
             ASSERT_NE(home, nullptr);
             // Leaving the main page and returning in the same frame hides and shows it back to
             // back, so listeners it failed to drop would be doubled.
             home->ChangeMenu(HomeWindow::ViewType::Shop, false);
             home->ChangeMenu(HomeWindow::ViewType::Main, false);
             Advance(0.05);  // inside the scroll to the current level
             // Closes in the middle of the scroll: its tween is still running and has to be
             // stopped by the hide.
             WindowManager::Instance().CloseWindow(HomeWindow::kWindowId);
             Frames(3);
             ShopModel::ResetForTests();
         }},
        {"AddPowerDialog", [] { DialogRound(std::make_shared<AddPowerDialog>()); }},
    };
    // Goes through the registry and not through the map, so a view without a round is noticed. A
    // round whose name is not registered is simply never run.
    for (const ScreenView& view : ScreenViews::All()) {
        // Puts the view's name on failures raised inside the shared helpers too, which do not know
        // which view they serve.
        SCOPED_TRACE(view.name);
        auto round = rounds.find(view.name);
        // Ends the whole test at the first view without a round, so the views after it are not
        // checked in that run.
        ASSERT_NE(round, rounds.end()) << view.name << " is registered but has no teardown round here";
        // Twice: a pooled layout or a cached atlas must not hide a leak of the first round.
        for (int pass = 0; pass < 2; ++pass) {
            // Measured anew for each pass. What the first pass leaves cached is part of the second
            // one's starting point, and a leak that repeats still shows as a difference.
            const Counters before;
            round->second();
            // Gives work put off to a later frame the chance to end before the second measurement.
            Frames(2);
            const Counters after;
            // EXPECT and not ASSERT for the four counts, so one run reports each kind of leak and
            // goes on to the next view.
            EXPECT_EQ(after.timers, before.timers) << "timers, pass " << pass;
            EXPECT_EQ(after.listeners, before.listeners) << "listeners, pass " << pass;
            EXPECT_EQ(after.tweens, before.tweens) << "tweens, pass " << pass;
            EXPECT_EQ(after.waits, before.waits) << "waiting routines, pass " << pass;
        }
    }
    // Counters does not include open dialogs, so a dialog left on the stack is caught here, after
    // the last round.
    EXPECT_EQ(OpenDialogCount(), 0u);
}

}  // namespace
