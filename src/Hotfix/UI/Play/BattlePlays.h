// The scripted player's plays of the battle screens: the guide window (the player taps, or drags,
// where the guide points), the booster purchase dialog (gems when there are enough, else closed),
// and on the battle window the roulette's result taken when it shows, one hero dragged and one
// unlocked booster used per battle. The battle window's plays wait while a dialog or the guide is up.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

void AddBattlePlays(ScriptedPlayer& player);

}  // namespace Hotfix
