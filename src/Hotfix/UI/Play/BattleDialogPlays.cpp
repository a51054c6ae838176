#include "Hotfix/UI/Play/BattleDialogPlays.h"

#include <memory>
#include <optional>
#include <string>

#include "Hotfix/UI/Common/RewardsDialog.h"
#include "Hotfix/UI/Game/BattleResultDialog.h"
#include "Hotfix/UI/Game/GamePauseDialog.h"
#include "Hotfix/UI/Game/ReviveDialog.h"
#include "Hotfix/UI/Game/RogueDialog.h"
#include "Hotfix/UI/Game/RogueItem.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

namespace {

using Move = ScriptedPlayer::Move;

// The stacked dialog on top when it is a T that is shown and not closing.
template <class T>
T* Top() {
    auto* dialog = dynamic_cast<T*>(AlertDialogView::CurrentStacked());
    return dialog && dialog->IsShow() && dialog->DisplayObject() && !dialog->IsClosing() && !dialog->IsClosed() ? dialog : nullptr;
}

// The driver path of an element when a tap would reach it now; nullopt while it is hidden or still
// covered (the loading view fading out, a dialog popping in): the player waits for it.
std::optional<std::string> Tappable(const std::string& path) {
    const engine::GameObject* go = engine::UITestDriver::Find(path);
    if (!go || !go->ActiveInHierarchy()) return std::nullopt;
    const engine::UITestDriver probe;
    if (!probe.WhyNotTappable(path).empty()) return std::nullopt;
    return path;
}

std::optional<std::string> Shown(const UIBaseView& view, const std::string& child) {
    return Tappable(engine::UITestDriver::PathOf(view.DisplayObject()) + "/" + child);
}

std::optional<Move> Tap(const UIBaseView& view, const std::string& child, const char* what) {
    if (std::optional<std::string> path = Shown(view, child)) return Move{what, *path, {}};
    return std::nullopt;
}

std::optional<Move> RogueChoice(ScriptedPlayer&) {
    RogueDialog* dialog = Top<RogueDialog>();
    if (!dialog) return std::nullopt;
    if (dialog->LuckyShown()) return Tap(*dialog, "SafeArea/Content/lucky/btnSkip", "skips the lucky card");
    // The first card whose button a tap reaches (with fewer than three offers the cards overlap and
    // a later one lies over the middle of the one before).
    for (const auto& item : dialog->Cards()) {
        if (!item->DisplayObject()) continue;
        if (std::optional<std::string> card = Tappable(engine::UITestDriver::PathOf(item->DisplayObject()) + "/btnChoose"))
            return Move{"picks a card", *card, {}};
    }
    return std::nullopt;
}

std::optional<Move> Revive(ScriptedPlayer&) {
    ReviveDialog* dialog = Top<ReviveDialog>();
    if (!dialog) return std::nullopt;
    if (std::optional<Move> free = Tap(*dialog, "SafeArea/Content/btnGuide", "takes the free revive")) return free;
    return Tap(*dialog, "SafeArea/Content/btnQuit", "declines the revive");
}

// The end dialogs: the wheel when the multiplied gold is free, else the plain claim. The battle
// counts as ended back on the home page (the home's play counts it).
std::optional<Move> EndDialog(ScriptedPlayer&) {
    BattleResultDialog* dialog = Top<BattleResultDialog>();
    if (!dialog) return std::nullopt;
    std::optional<Move> move;
    if (!BattleResultDialog::DoubleNeedsAds(dialog->TopLevel()))
        move = Tap(*dialog, "SafeArea/Content/btnDouble", "spins the reward wheel");
    if (!move) move = Tap(*dialog, "SafeArea/Content/btnClaim", "claims the battle rewards");
    return move;
}

std::optional<Move> Pause(ScriptedPlayer&) {
    for (AlertDialogView* listed : AlertDialogView::ListDialogs()) {
        auto* dialog = dynamic_cast<GamePauseDialog*>(listed);
        if (dialog && dialog->IsShow() && dialog->DisplayObject() && !dialog->IsClosing() && !dialog->IsClosed())
            return Tap(*dialog, "SafeArea/Content/btnContinue", "continues the battle");
    }
    return std::nullopt;
}

std::optional<Move> Rewards(ScriptedPlayer&) {
    RewardsDialog* dialog = Top<RewardsDialog>();
    if (!dialog) return std::nullopt;
    return Tap(*dialog, "SafeArea/btnClose", "closes the rewards");
}

}  // namespace

void AddBattleDialogPlays(ScriptedPlayer& player) {
    player.Add("rewards dialog", Rewards);
    player.Add("pause dialog", Pause);
    player.Add("revive dialog", Revive);
    player.Add("rogue dialog", RogueChoice);
    player.Add("end dialog", EndDialog);
}

}  // namespace Hotfix
