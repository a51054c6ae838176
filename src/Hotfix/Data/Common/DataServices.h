// What the game models reach in parts above them or after them: the dialogs of the screens that a
// model opens itself (the rewards dialog, the hero pop-ups, the booster-unlock pop-up), the state of
// the guide model, the pause of the battle run, and the tips and UI sounds. Each part installs its
// slot at start-up (DataServices::Installed()); tests install recording stand-ins.
//
// Calling through the helpers below: an empty dialog slot is said in the log (an error: the screens
// did not install it) and nothing is shown; the model's own work - the grant, the save, the event -
// is done all the same, and a pop-up chain goes on as if the pop-up had been closed. An empty tip or
// sound slot goes to the shell's tip window and sound manager, an empty guide-window slot to the
// window manager (window 6, which the screens register); an empty guide slot counts as "no guide
// running"; an empty battle slot is said in the log. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Hotfix/Data/Common/RewardType.h"
#include "Hotfix/Data/Item/ItemData.h"

namespace Hotfix {

struct DataServices {
    // The common rewards dialog: shows the items (it grants nothing) with the given look and plays
    // its sound.
    std::function<void(const std::vector<ItemData>& items, RewardType type)> ShowRewards;
    // The hero-unlock dialog for `heroId`, with or without its rescue offer; `onClose` runs once,
    // when the dialog is gone.
    std::function<void(int32_t heroId, bool offerRescue, std::function<void()> onClose)> ShowHeroUnlock;
    // The hero-draw result dialog.
    std::function<void(const std::vector<ItemData>& items)> ShowHeroRewards;
    // The booster-unlock dialog for that item id.
    std::function<void(int32_t itemId)> ShowItemUnlock;
    // True while the guide "ClickSummon" is the guide model's current guide.
    std::function<bool()> SummonGuideRunning;
    // A floating tip; the tip window when empty.
    std::function<void(const std::string& text)> ShowTip;
    // A UI sound by name; the sound manager when empty.
    std::function<void(const std::string& name)> PlayUISound;
    // The guide window on a guide row; the window manager's window 6 when empty.
    std::function<void(int32_t guideRowId)> ShowGuideWindow;
    // Pause and resume of the running battle (the battle run installs them; the guide model pauses
    // the battle while some guides run).
    std::function<void()> PauseBattle;
    std::function<void()> ResumeBattle;

    static DataServices& Installed() {
        static DataServices services;
        return services;
    }
    static void ResetForTests() { Installed() = DataServices{}; }

    // ---- the calls the models make ----
    static void Rewards(const std::vector<ItemData>& items, RewardType type);
    static void HeroUnlock(int32_t heroId, bool offerRescue, std::function<void()> onClose);
    static void HeroRewards(const std::vector<ItemData>& items);
    static void ItemUnlock(int32_t itemId);
    static bool IsSummonGuideRunning();
    static void Tip(const std::string& text);
    static void Sound(const std::string& name);
    static void GuideWindow(int32_t guideRowId);
    static void Pause();
    static void Resume();
};

}  // namespace Hotfix
