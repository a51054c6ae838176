#include "Hotfix/UI/Play/HomePlays.h"

#include <memory>
#include <optional>
#include <string>

#include "BaseLib/UI/Loading.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/UI/Home/HomeWindow.h"
#include "Hotfix/UI/Home/Main/MainView.h"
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

}  // namespace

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
            if (goal.battlesStarted >= goal.battlesWanted && !road->inBattle) return std::nullopt;
            return ScriptedPlayer::Move{"goes to the main page", engine::UITestDriver::PathOf(home->DisplayObject()) + "/" +
                                                                     HomeWindow::ButtonPath(HomeWindow::ViewType::Main), {}};
        }
        if (!main || !main->IsShow() || !main->PlayButton()) return std::nullopt;
        if (road->inBattle) {
            road->inBattle = false;
            ++goal.battlesEnded;
        }
        if (goal.battlesStarted >= goal.battlesWanted || main->BackShown()) return std::nullopt;
        ++goal.battlesStarted;
        road->tapped = true;
        return ScriptedPlayer::Move{"starts battle " + std::to_string(goal.battlesStarted) + " from the play button",
                                    engine::UITestDriver::PathOf(main->PlayButton()->gameObject()), {}};
    });
}

}  // namespace Hotfix
