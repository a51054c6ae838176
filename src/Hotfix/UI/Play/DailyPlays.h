// The scripted player's plays of the home's daily dialogs. In each dialog that is up it takes what
// is due and then closes it: the sign-in signs the due day and claims the cumulative rewards
// reached; the task dialog claims every finished task and every chest reached, on the daily tab and
// then the weekly one; the season pass claims both rewards of every level it has the keys for that
// it can see (the advertisement one through the advertisement, which the desktop stand-in grants);
// the advertisement bonuses are claimed while one is due; the host rewards are claimed when the
// host offers them. A dialog covered by another (the rewards it just showed, an advertisement
// under way) waits.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

void AddDailyPlays(ScriptedPlayer& player);

}  // namespace Hotfix
