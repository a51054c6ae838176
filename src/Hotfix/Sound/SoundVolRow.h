// What the sound manager reads of one row of the sound table ("SoundVol"), and the seams through
// which the game data hands it the rows and the player's sound settings.
//
// The table class belongs to the game data; when it is built it installs a source of these rows
// (SoundManager::SetSoundVolRows) and the settings (SoundManager::SetSoundSettings). Until then no
// row exists: every sound is refused with the "no configuration" log line, and both settings are
// on (their saved defaults).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Hotfix {

struct SoundVolRow {
    int32_t ID = 0;
    std::string SoundName;  // the name callers pass ("ui/window_open")
    float Volume = 1;
    float DelayTime = 0;    // seconds before the sound starts
    float Max = 0;          // effects only: the most players of the row at once; 0 = no limit
    std::string ExcludeID;  // row ids separated by "_" whose players this one stops; "" or "0" = none
};

// Every row of the sound table, in table order.
using SoundVolRows = std::function<std::vector<SoundVolRow>()>;

// The player's "sound effects on" and "music on" settings.
struct SoundSettings {
    std::function<bool()> OpenSound;
    std::function<bool()> OpenMusic;
};

}  // namespace Hotfix
