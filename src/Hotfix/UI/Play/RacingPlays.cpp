#include "Hotfix/UI/Play/RacingPlays.h"

#include <optional>

#include "Hotfix/UI/Home/Main/Racing/RacingOpenDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingStartDialog.h"
#include "Hotfix/UI/Play/PlayLook.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"

namespace Hotfix {

void AddRacingPlays(ScriptedPlayer& player) {
    player.Add("race", [](ScriptedPlayer&) -> std::optional<ScriptedPlayer::Move> {
        if (RacingStartDialog* d = play::TopDialog<RacingStartDialog>())
            return play::TapOn(*d, "SafeArea/btnClose", "starts a race");
        RacingOpenDialog* d = play::TopDialog<RacingOpenDialog>();
        if (!d) return std::nullopt;
        // Decided: the settle panel with one of its two buttons; the box opening after a claim
        // shows neither, and the player waits for the rewards.
        if (auto move = play::TapOn(*d, "SafeArea/settle/btnRewards", "claims the race's rank rewards")) return move;
        if (auto move = play::TapOn(*d, "SafeArea/settle/btnContinue", "ends the race without a reward")) return move;
        return play::TapOn(*d, "SafeArea/top/btnClose", "looks at the race and closes it");
    });
}

}  // namespace Hotfix
