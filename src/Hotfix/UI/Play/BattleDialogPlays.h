// The scripted player's plays of the battle dialogs and the rewards dialog: it takes the first card
// of a rogue choice (and skips a lucky offer), takes the free revive or declines the paid one,
// spins the wheel of a victory or defeat when the multiplied gold is free and claims it plainly
// otherwise, continues from the pause dialog and closes a rewards dialog. A claimed end dialog
// counts the battle as ended on the player's road. No play asks for an advertisement.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

void AddBattleDialogPlays(ScriptedPlayer& player);

}  // namespace Hotfix
