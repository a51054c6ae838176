// The scripted player's plays on the home window: on the main page, while the road wants more
// battles, the player taps the play button (going to the main tab first when another tab is
// shown); a battle entered without that tap (a new player's first battle, which its guide enters)
// is counted as started all the same. Back on the main page after a battle, the battle counts as
// ended. The page is played only while the home stage is ready, no stage change is under way and
// no dialog or loading view covers it. Main thread only.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

void AddHomePlays(ScriptedPlayer& player);

}  // namespace Hotfix
