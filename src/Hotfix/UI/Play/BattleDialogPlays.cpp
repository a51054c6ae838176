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
#include "Hotfix/UI/Play/PlayLook.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/UI/UITestDriver.h"

namespace Hotfix {

namespace {

using Move = ScriptedPlayer::Move;

using play::Tappable;
using play::TapOn;
using play::TopDialog;

std::optional<Move> RogueChoice(ScriptedPlayer&) {
    RogueDialog* dialog = TopDialog<RogueDialog>();
    if (!dialog) return std::nullopt;
    if (dialog->LuckyShown()) return TapOn(*dialog, "SafeArea/Content/lucky/btnSkip", "skips the lucky card");
    // The first card whose button a tap reaches (with fewer than three offers the cards overlap and
    // a later one lies over the middle of the one before).
    for (const auto& item : dialog->Cards()) {
        if (!item->DisplayObject()) continue;
        if (std::optional<std::string> card = Tappable(engine::UITestDriver::PathOf(item->DisplayObject()) + "/btnChoose"))
            return Move{"picks a card", *card, {}};
    }
    return std::nullopt;
}

// The free revive when offered, else one advertisement revive a battle, else the battle is given up.
ScriptedPlayer::Play RevivePlay() {
    auto adBattle = std::make_shared<int32_t>(-1);  // the battle revived by an advertisement
    return [adBattle](ScriptedPlayer& p) -> std::optional<Move> {
        ReviveDialog* dialog = TopDialog<ReviveDialog>();
        if (!dialog) return std::nullopt;
        if (std::optional<Move> free = TapOn(*dialog, "SafeArea/Content/btnGuide", "takes the free revive")) return free;
        if (*adBattle != p.GetRoad().battlesStarted)
            if (std::optional<Move> ad = TapOn(*dialog, "SafeArea/Content/btnAds", "watches an advertisement to revive")) {
                *adBattle = p.GetRoad().battlesStarted;
                return ad;
            }
        return TapOn(*dialog, "SafeArea/Content/btnQuit", "declines the revive");
    };
}

// The end dialogs: the wheel when the multiplied gold is free, else the plain claim. The battle
// counts as ended back on the home page (the home's play counts it).
std::optional<Move> EndDialog(ScriptedPlayer&) {
    BattleResultDialog* dialog = TopDialog<BattleResultDialog>();
    if (!dialog) return std::nullopt;
    std::optional<Move> move;
    if (!BattleResultDialog::DoubleNeedsAds(dialog->TopLevel()))
        move = TapOn(*dialog, "SafeArea/Content/btnDouble", "spins the reward wheel");
    if (!move) move = TapOn(*dialog, "SafeArea/Content/btnClaim", "claims the battle rewards");
    return move;
}

std::optional<Move> Pause(ScriptedPlayer&) {
    if (GamePauseDialog* dialog = play::ListedDialog<GamePauseDialog>())
        return TapOn(*dialog, "SafeArea/Content/btnContinue", "continues the battle");
    return std::nullopt;
}

std::optional<Move> Rewards(ScriptedPlayer&) {
    RewardsDialog* dialog = TopDialog<RewardsDialog>();
    if (!dialog) return std::nullopt;
    return TapOn(*dialog, "SafeArea/btnClose", "closes the rewards");
}

}  // namespace

void AddBattleDialogPlays(ScriptedPlayer& player) {
    player.Add("rewards dialog", Rewards);
    player.Add("pause dialog", Pause);
    player.Add("revive dialog", RevivePlay());
    player.Add("rogue dialog", RogueChoice);
    player.Add("end dialog", EndDialog);
}

}  // namespace Hotfix
