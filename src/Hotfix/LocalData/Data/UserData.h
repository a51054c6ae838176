// The player's meta state in the saved record: the bag, chapter progress, tasks, sign-in, energy
// purchases, race and season pass, and the daily counters of the user model.
//
// The constructor fills the bag with the initial items (the constants' "InitialItem", so the tables
// are loaded before a record is read; without them the bag starts empty) and stamps registerTime
// with the device clock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/LocalData/Data/Levels.h"
#include "Hotfix/LocalData/Data/PowerData.h"
#include "Hotfix/LocalData/Data/RacingData.h"
#include "Hotfix/LocalData/Data/RescueData.h"
#include "Hotfix/LocalData/Data/RoyalPass.h"
#include "Hotfix/LocalData/Data/SignInData.h"
#include "Hotfix/LocalData/Data/TaskData.h"
#include "Hotfix/LocalData/Data/UnlockType.h"
#include "Hotfix/LocalData/SerializeData.h"

namespace Hotfix {

class UserData : public SerializeData {
public:
    UserData();

    std::vector<ItemData> Item;
    std::vector<int32_t> itemUnlock;
    std::vector<UnlockType> unlockTypes;
    int32_t curLevel = 1;
    int32_t maxLevel = 1;
    std::vector<Levels> levels;
    TaskData taskData;
    RescueData rescueData;
    SignInData signInData;
    PowerData powerData;
    int64_t entryRewardDay = 0;
    int64_t subscribeDay = 0;
    int64_t registerTime = 0;
    int32_t comboTimes = 0;
    std::optional<RacingData> racingData;
    std::optional<RoyalPass> royalPass;
    int32_t adsDay = 0;
    int32_t adsNum = 0;
    int32_t adsClaim = 0;
    bool popAdsDialog = false;

    template <class V>
    void Fields(V& v) {
        v("Item", Item);
        v("itemUnlock", itemUnlock);
        v("unlockTypes", unlockTypes);
        v("curLevel", curLevel);
        v("maxLevel", maxLevel);
        v("levels", levels);
        v("taskData", taskData);
        v("rescueData", rescueData);
        v("signInData", signInData);
        v("powerData", powerData);
        v("entryRewardDay", entryRewardDay);
        v("subscribeDay", subscribeDay);
        v("registerTime", registerTime);
        v("comboTimes", comboTimes);
        v("racingData", racingData);
        v("royalPass", royalPass);
        v("adsDay", adsDay);
        v("adsNum", adsNum);
        v("adsClaim", adsClaim);
        v("popAdsDialog", popAdsDialog);
    }
};

}  // namespace Hotfix
