// The scripted player's plays on the battle window (window 4) during a plain fight.
//
// While the fight runs (started, not paused, not settled, the head-up display up, no mask over it
// and the loading view gone) a player
//   - switches to double speed once the speed label shows "1x", and
//   - takes an offered extra unit when its button shows without the advertisement badge (free).
// The pause button is not tapped: pausing belongs to the dialogs' plays.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

void AddGameWindowPlays(ScriptedPlayer& player);

}  // namespace Hotfix
