#include "Hotfix/UI/Play/GameWindowPlays.h"

#include <memory>
#include <optional>
#include <string>

#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/UI/Play/PlayLook.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/TextGraphic.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

namespace {

constexpr const char* kLoadingView = "UIRoot/UICanvas/Loading";

// The battle window while its fight runs and its head-up display is open to taps (the loading view
// gone from over it), else nullptr.
GameWindow* FightingWindow() {
    if (const engine::GameObject* loading = engine::UITestDriver::Find(kLoadingView); loading && loading->ActiveInHierarchy())
        return nullptr;
    GameWindow* window = WindowManager::Instance().GetWindow<GameWindow>(GameWindow::kWindowId);
    if (!window || !window->IsShow() || !window->DisplayObject()) return nullptr;
    const GameModel* run = GameModel::Running();
    if (!run || run != window->ObservedRun() || !run->StartGame() || run->IsPause() || run->IsSettle()) return nullptr;
    const engine::GameObject* top = window->Find("SafeArea/top");
    const engine::GameObject* mask = window->Find("SafeArea/mask");
    if (!top || !top->ActiveInHierarchy() || (mask && mask->ActiveInHierarchy())) return nullptr;
    return window;
}

bool Shown(const GameWindow& window, const char* path) {
    const engine::GameObject* go = window.Find(path);
    return go && go->ActiveInHierarchy();
}

using play::PathIn;

}  // namespace

void AddGameWindowPlays(ScriptedPlayer& player) {
    // Once a run of the client, as a player looks at it: the pause menu (which the first chapter
    // does not have), left again through its continue button by the pause dialog's play.
    auto paused = std::make_shared<bool>(false);
    player.Add("battle pause", [paused](ScriptedPlayer&) -> std::optional<ScriptedPlayer::Move> {
        const GameWindow* window = FightingWindow();
        const MapModel* map = MapModel::Existing();
        if (*paused || !window || !map || map->GetTopLevel() <= 1 || !Shown(*window, "SafeArea/top/btnQuit")) return std::nullopt;
        *paused = true;
        return ScriptedPlayer::Move{"pauses the battle", PathIn(*window, "SafeArea/top/btnQuit"), {}};
    });
    player.Add("battle speed", [](ScriptedPlayer&) -> std::optional<ScriptedPlayer::Move> {
        const GameWindow* window = FightingWindow();
        if (!window) return std::nullopt;
        const auto* label = window->Find<engine::TextGraphic>("SafeArea/top/btnTimeScale/timeScaleText");
        if (!label || label->GetText() != "1x") return std::nullopt;
        return ScriptedPlayer::Move{"switches the battle to double speed", PathIn(*window, "SafeArea/top/btnTimeScale"), {}};
    });
    player.Add("battle extra unit", [](ScriptedPlayer&) -> std::optional<ScriptedPlayer::Move> {
        const GameWindow* window = FightingWindow();
        if (!window || !Shown(*window, "SafeArea/bot/btnAddUnit") || Shown(*window, "SafeArea/bot/btnAddUnit/btnAddUnitAds"))
            return std::nullopt;
        return ScriptedPlayer::Move{"takes the offered extra unit", PathIn(*window, "SafeArea/bot/btnAddUnit"), {}};
    });
}

}  // namespace Hotfix
