// The cards in the saved record (card model).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Hotfix/LocalData/Data/CardLevel.h"
#include "Hotfix/LocalData/SerializeData.h"

namespace Hotfix {

class CardData : public SerializeData {
public:
    // cardClipAdList is indexed by card quality 0 to 3; a day's list holds this many counters.
    static constexpr size_t kClipAdQualities = 4;

    std::vector<CardLevel> cardLevels;  // the cards owned
    std::vector<int32_t> cardTemplates;  // formation slots: a card id, or -1 for an empty slot
    std::vector<int32_t> unLockIds;      // unlocked and not yet viewed
    int32_t adsUnLockNum = 0;
    int32_t cardAdsDay = 0;
    int32_t carAdsTimes = 0;
    int32_t cardClipAdsDay = 0;
    std::vector<int32_t> cardClipAdList;

    template <class V>
    void Fields(V& v) {
        v("cardLevels", cardLevels);
        v("cardTemplates", cardTemplates);
        v("unLockIds", unLockIds);
        v("adsUnLockNum", adsUnLockNum);
        v("cardAdsDay", cardAdsDay);
        v("carAdsTimes", carAdsTimes);
        v("cardClipAdsDay", cardClipAdsDay);
        v("cardClipAdList", cardClipAdList);
    }
};

}  // namespace Hotfix
