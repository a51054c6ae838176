// The scripted player's plays of the hero and role screens. While the hero tab is shown it draws
// once with gold when it can (ten draws from 900 gold, else one from 100) and then opens each hero
// that can level up and levels it as far as its shards go; while the role tab is shown it opens a
// spare piece of higher quality than the one worn in its slot and equips it. The pop-ups these
// raise (draw results, unlocks) are closed; a rescue offer is given up.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

// The pop-up plays (draw results, unlock pop-ups, the detail and equipment dialogs), asked
// before the pages' plays.
void AddHeroDialogPlays(ScriptedPlayer& player);
// The page plays (the hero and role tabs).
void AddHeroPlays(ScriptedPlayer& player);

}  // namespace Hotfix
