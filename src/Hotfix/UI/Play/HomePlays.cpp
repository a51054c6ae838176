#include "Hotfix/UI/Play/HomePlays.h"

#include <memory>
#include <optional>
#include <string>

#include "BaseLib/UI/Loading.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/UI/Common/ReadyModel.h"
#include "Hotfix/UI/Home/HomeTopView.h"
#include "Hotfix/UI/Home/HomeWindow.h"
#include "Hotfix/UI/Play/PlayLook.h"
#include "engine/Platform/Log.h"
#include "Hotfix/UI/Home/Main/ChapterListItem.h"
#include "Hotfix/UI/Home/Main/ChapterListView.h"
#include "Hotfix/UI/Home/Main/MainView.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/UI/Button.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

namespace {

struct HomeRoad {
    bool inBattle = false;  // a battle was entered and has not come home yet
    bool tapped = false;    // the play button started the battle being entered
};

// The home window ready for the player's hand: shown, its pages there, its stage ready and
// staying, nothing over it.
HomeWindow* ReadyHome() {
    HomeWindow* home = HomeWindow::Instance;
    if (!home || !home->IsShow() || !home->PagesLoaded()) return nullptr;
    const StageManager& stages = StageManager::Instance();
    const StageBase* stage = stages.CurrentStage();
    if (stages.GetStage() != StageType::HomeStage || !stage || !stage->Enabled || stages.IsChanging()) return nullptr;
    if (AlertDialogView::HasAnyDialogShow() || BaseLib::Loading::IsShown()) return nullptr;
    return home;
}

// One stop of the tour: a tab, or an entry of the main page.
struct TourStop {
    const char* what;
    HomeWindow::ViewType tab = HomeWindow::ViewType::None;  // None: an entry of the main page
    const char* entry = "";                                   // its path in the page; "": the chapter boxes
};

constexpr TourStop kTour[] = {
    {"goes to the shop", HomeWindow::ViewType::Shop},
    {"goes to the heroes", HomeWindow::ViewType::Menu2},
    {"goes to the cards", HomeWindow::ViewType::Menu4},
    {"goes to the equipment", HomeWindow::ViewType::Menu5},
    {"goes back to the main page", HomeWindow::ViewType::Main},
    {"claims a chapter box", HomeWindow::ViewType::None, ""},
    {"opens the settings", HomeWindow::ViewType::None, "SafeArea/btnSetting"},
    {"opens the sign-in", HomeWindow::ViewType::None, "SafeArea/rightIcons/btnSignIn"},
    {"opens the tasks", HomeWindow::ViewType::None, "SafeArea/rightIcons/btnTask"},
    {"opens the advertisement bonuses", HomeWindow::ViewType::None, "SafeArea/rightIcons/btnAds"},
    {"opens the season pass", HomeWindow::ViewType::None, "SafeArea/btnRoyalPass"},
    {"opens the race", HomeWindow::ViewType::None, "SafeArea/btnRacing"},
    {"opens the side-bar reward", HomeWindow::ViewType::None, "SafeArea/btnEntryRewards"},
    {"opens the subscription reward", HomeWindow::ViewType::None, "SafeArea/btnSubscribe"},
};
constexpr size_t kStops = sizeof(kTour) / sizeof(kTour[0]);
// The top bar's counts count up for 0.4 s: they have settled once this many looks in a row (one
// a frame) read the same.
constexpr int kSettledLooks = 40;
// A tab that stays unshown after this many taps is passed by (logged).
constexpr int kTabTries = 3;
// At most this many chapter-box taps a tour (a box whose claim does not go through stays due).
constexpr int kMaxBoxes = 12;
// A shown tab is looked at this many times (one a frame) before the tour goes on, so that its
// page has built what its plays act on.
constexpr int kDwellLooks = 30;

struct TourState {
    size_t stop = 0;
    int tries = 0;
    int dwell = 0;
    int steadyLooks = 0;
    std::string counts;
};

int32_t TopLevel() { return MapModel::TopLevelOr(0); }

// Whether the main page's entry is one a player can use now (the locked ones do nothing).
bool EntryOpen(const std::string& entry) {
    if (entry == "SafeArea/btnRacing") return TopLevel() >= MainView::kRacingTopLevel;
    if (entry == "SafeArea/btnRoyalPass") {
        const UserModel* user = ReadyModel<UserModel>();
        return user && user->HasOpenRoyalPass();
    }
    return true;
}

// The reward button of a chapter box in view that the player can claim now.
std::optional<std::string> DueChapterBox(const MainView& main) {
    const ChapterListView* list = main.ChapterList();
    const MapModel* map = ReadyModel<MapModel>();
    if (!list || !map) return std::nullopt;
    for (const auto& row : list->ItemLIst()) {
        const auto* item = dynamic_cast<const ChapterListItem*>(row.get());
        if (!item || !item->IsShow() || !item->DisplayObject() || item->ChapterId() <= 0) continue;
        if (item->ChapterId() > map->GetTopLevel() || map->GetChapterBoxStatus(item->ChapterId()) != RewardStatus::Reward) continue;
        if (std::optional<std::string> path = play::Tappable(play::PathIn(*item, "btnReward"))) return path;
    }
    return std::nullopt;
}

std::string TopCounts(const HomeWindow& home) {
    const HomeTopView* top = home.GetHomeTopView();
    if (!top) return {};
    return "gold " + top->ShownCount(ItemID::Gold) + ", gems " + top->ShownCount(ItemID::Diamond) + ", tickets " +
           top->ShownCount(ItemID::Ticket);
}

}  // namespace

void AddHomeTourPlays(ScriptedPlayer& player) {
    auto tour = std::make_shared<TourState>();
    player.Add("home tour", [tour](ScriptedPlayer& p) -> std::optional<ScriptedPlayer::Move> {
        ScriptedPlayer::Road& goal = p.GetRoad();
        HomeWindow* home = ReadyHome();
        if (!home || StageManager::Instance().GetStage() != StageType::HomeStage) return std::nullopt;
        if (!goal.touring) {
            if (!goal.TourDue()) return std::nullopt;
            goal.touring = true;
            *tour = TourState{};
            engine::Log::Info("client: the player tours the home (" + std::string(goal.toursDone == 0 ? "before the battles" : "after the battles") + ")");
        }
        for (; tour->stop < kStops; ++tour->stop, tour->tries = 0, tour->dwell = 0) {
            const TourStop& stop = kTour[tour->stop];
            if (stop.tab != HomeWindow::ViewType::None) {
                if (!HomeWindow::IsUnlocked(stop.tab, TopLevel())) continue;
                const UIBaseView* page = home->Page(stop.tab);
                if (home->CurrentType() == stop.tab && page && page->IsShow()) {
                    if (++tour->dwell < kDwellLooks) return std::nullopt;
                    continue;  // there, and its plays have had their turn
                }
                if (tour->tries >= kTabTries) {
                    engine::Log::Warning(std::string("client: the tour passes by a tab that did not show (it ") + stop.what + ")");
                    continue;
                }
                std::optional<std::string> path = play::Tappable(engine::UITestDriver::PathOf(home->DisplayObject()) + "/" + HomeWindow::ButtonPath(stop.tab));
                if (!path) return std::nullopt;  // covered for now (a pop-up on its way)
                ++tour->tries;
                return ScriptedPlayer::Move{stop.what, *path, {}};
            }
            if (home->CurrentType() != HomeWindow::ViewType::Main) return std::nullopt;  // back on its way
            auto* main = dynamic_cast<MainView*>(home->Page(HomeWindow::ViewType::Main));
            if (!main || !main->IsShow()) continue;
            if (*stop.entry == '\0') {
                // Each box in view that is due (one that takes an advertisement once none is playing).
                if (AdsModel::Instance().WaitingCount() > 0) return std::nullopt;
                if (std::optional<std::string> box = DueChapterBox(*main); box && tour->tries++ < kMaxBoxes)
                    return ScriptedPlayer::Move{stop.what, *box, {}};
                continue;
            }
            if (!EntryOpen(stop.entry)) continue;
            std::optional<std::string> path = play::Tappable(play::PathIn(*main, stop.entry));
            if (!path) continue;  // not on this device (the side-bar and subscription entries are the hosts')
            ++tour->stop;
            return ScriptedPlayer::Move{stop.what, *path, {}};
        }
        // The last stop: the top bar, once its counts have settled.
        const std::string counts = TopCounts(*home);
        if (counts != tour->counts) {
            tour->counts = counts;
            tour->steadyLooks = 0;
            return std::nullopt;
        }
        if (++tour->steadyLooks < kSettledLooks) return std::nullopt;
        engine::Log::Info("client: the top bar shows " + counts);
        goal.touring = false;
        ++goal.toursDone;
        return std::nullopt;
    });
}

void AddHomePlays(ScriptedPlayer& player) {
    auto road = std::make_shared<HomeRoad>();
    player.Add("home page", [road](ScriptedPlayer& p) -> std::optional<ScriptedPlayer::Move> {
        ScriptedPlayer::Road& goal = p.GetRoad();
        if (StageManager::Instance().GetStage() == StageType::GameStage && !road->inBattle) {
            road->inBattle = true;
            if (!road->tapped) ++goal.battlesStarted;  // entered by the first battle's guide
            road->tapped = false;
        }
        HomeWindow* home = ReadyHome();
        if (!home) return std::nullopt;
        auto* main = dynamic_cast<MainView*>(home->Page(HomeWindow::ViewType::Main));
        if (home->CurrentType() != HomeWindow::ViewType::Main) {
            if (goal.touring || (goal.battlesStarted >= goal.battlesWanted && !road->inBattle)) return std::nullopt;
            return ScriptedPlayer::Move{"goes to the main page", engine::UITestDriver::PathOf(home->DisplayObject()) + "/" +
                                                                     HomeWindow::ButtonPath(HomeWindow::ViewType::Main), {}};
        }
        if (!main || !main->IsShow() || !main->PlayButton()) return std::nullopt;
        if (road->inBattle) {
            road->inBattle = false;
            ++goal.battlesEnded;
        }
        if (goal.touring || goal.TourDue() || goal.battlesStarted >= goal.battlesWanted || main->BackShown()) return std::nullopt;
        ++goal.battlesStarted;
        road->tapped = true;
        return ScriptedPlayer::Move{"starts battle " + std::to_string(goal.battlesStarted) + " from the play button",
                                    engine::UITestDriver::PathOf(main->PlayButton()->gameObject()), {}};
    });
}

}  // namespace Hotfix
