// The scripted player's plays of the shop page, while the page is up and nothing covers it (no
// dialog, no advertisement under way), in this order:
// - claims the daily shop's gem gift while it is free;
// - buys one of the day's goods that it can pay for, once per server day;
// - opens a silver box for a key while it holds one;
// - claims the first stage reward of the day (for an advertisement).
// A target outside the scroll view's window is first brought into it with a wheel scroll.
#pragma once

namespace Hotfix {

class ScriptedPlayer;

void AddShopPlays(ScriptedPlayer& player);

}  // namespace Hotfix
