// The scripted player's plays on the home window: on the main page, while the road wants more
// battles, the player taps the play button (going to the main tab first when another tab is
// shown); a battle entered without that tap (a new player's first battle, which its guide enters)
// is counted as started all the same. Back on the main page after a battle, the battle counts as
// ended. The page is played only while the home stage is ready, no stage change is under way and
// no dialog or loading view covers it. While a tour of the home is due or under way the play
// button waits.
//
// The tour (AddHomeTourPlays, asked after every other play, so that it goes on only once the
// pages' and dialogs' own plays have nothing left to do): each open tab in turn, then the main
// page and a tap on each of its entries a player can reach (settings, sign-in, tasks, advertisement
// bonuses, season pass, race, side-bar and subscription rewards), whose dialogs their own plays
// claim from and close. It ends with a look at the top bar once its counts have settled, logged as
// "client: the top bar shows gold G, gems D, tickets T". Main thread only.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

void AddHomePlays(ScriptedPlayer& player);
void AddHomeTourPlays(ScriptedPlayer& player);

}  // namespace Hotfix
