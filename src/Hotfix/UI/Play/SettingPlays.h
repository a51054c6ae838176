// The scripted player's plays on the settings dialog: it copies the account id once per showing
// and closes the dialog. The debug-only parts (account deletion, the developer panel) are never
// touched. Main thread only.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

void AddSettingPlays(ScriptedPlayer& player);

}  // namespace Hotfix
