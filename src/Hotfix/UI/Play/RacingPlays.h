// The scripted player's plays on the race: the announcement starts a race (whether the main page
// or a victory opened it); the race screen, once the race is decided, claims the rank's rewards or
// goes on without (ranks 4 and 5), and while the race runs is closed again. Main thread only.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

void AddRacingPlays(ScriptedPlayer& player);

}  // namespace Hotfix
