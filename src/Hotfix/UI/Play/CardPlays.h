// The scripted player's plays of the card screens and the preparation before a battle:
// - the preparation dialog: takes one start booster it holds (the attack door first), then presses
//   play;
// - the card detail: deploys a card that is owned and not placed while a slot is empty, else closes;
// - the card tab: draws with tickets while a draw is affordable, then opens an owned card that waits
//   outside the formation while a slot is empty.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

void AddCardPlays(ScriptedPlayer& player);

}  // namespace Hotfix
