// The scripted player's plays on the login window (window 2).
//
// On a phone the window logs in by itself as it shows: nothing to tap. In a browser host the window
// may show its account keypad; the play then types the first account of the window's allow-list
// digit by digit (a wrong character first goes with the delete key) and taps the log-in button,
// once per showing of the keypad: a refused account clears the input, and the play types again. An
// allow-list without accounts leaves nothing a player could type: the play taps nothing and says
// so in the log, once.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

void AddLoginPlays(ScriptedPlayer& player);

}  // namespace Hotfix
