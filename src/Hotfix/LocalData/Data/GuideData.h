// The guides in the saved record (guide model), with the per-event counts of the analytics reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Hotfix/LocalData/SerializeData.h"

namespace Hotfix {

class GuideData : public SerializeData {
public:
    // How often one analytics event has been sent.
    struct EventTriggerData {
        std::string name;
        int32_t times = 0;

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("times", times);
        }
    };

    // A snapshot of a battle; nothing fills it.
    struct GameData {
        int32_t wave = 0;
        int32_t level = 0;
        float totalExp = 0;
        float usedExp = 0;
        int32_t coin = 0;
        bool hasRevive = false;
        int32_t unlockCoinGridNum = 0;
        int32_t summonNum = 0;
        std::vector<std::string> gridUnlockList;
        std::vector<int32_t> rogueList;
        int32_t rogueRefreshTimes = 0;
        int32_t rogueAllGetTimes = 0;

        template <class V>
        void Fields(V& v) {
            v("wave", wave);
            v("level", level);
            v("totalExp", totalExp);
            v("usedExp", usedExp);
            v("coin", coin);
            v("hasRevive", hasRevive);
            v("unlockCoinGridNum", unlockCoinGridNum);
            v("summonNum", summonNum);
            v("gridUnlockList", gridUnlockList);
            v("rogueList", rogueList);
            v("rogueRefreshTimes", rogueRefreshTimes);
            v("rogueAllGetTimes", rogueAllGetTimes);
        }
    };

    bool appInstall = false;
    std::vector<int32_t> guides;  // guide rows finished, in the order they finished
    std::vector<EventTriggerData> eventTrigger;
    bool reviveHasGuide = false;
    std::optional<GameData> gameData;

    template <class V>
    void Fields(V& v) {
        v("appInstall", appInstall);
        v("guides", guides);
        v("eventTrigger", eventTrigger);
        v("reviveHasGuide", reviveHasGuide);
        v("gameData", gameData);
    }
};

}  // namespace Hotfix
