// The shops of the home screen's shop tab, on the shop record of the saved player record: the daily
// shop (a free gem gift and five goods drawn each server day), the gem shop's gold for
// advertisements, the silver and gold boxes, and the four stage rewards drawn each server day.
//
// What callers rely on:
// - Models grant, screens gate: the gifts, the gold and the box draws grant on every call; the shop
//   screens take the prices, show the advertisements and keep the daily counts (four gem gifts, six
//   gold gifts a day). The model refuses only what it cannot do: goods that are sold out or that the
//   player cannot pay for ("Not enough Coins"), a stage reward when all are claimed, an index
//   outside today's goods.
// - Days are server days (DateHelper::ServerDay). The daily counters and the goods roll lazily: on
//   the first call of a new server day that reads or counts them (RefreshData, the counters, the
//   gifts, the red dot), never at midnight. Buying goods does not roll: the player buys the entry
//   that was shown. The stage rewards roll the same way on the first call of a new day that reads
//   or claims them. Every roll and every change is saved on the shop record.
// - The silver box's advertisement hour runs on the game server's clock shifted to UTC+8
//   (HttpManager::GetServerTime); the gold box's advertisement day is the server day. Neither is
//   touched by the rolls.
// - Every grant goes through the item model with its placement and is shown with the rewards
//   dialog (DataServices); hero shards bought in the daily shop are shown with the hero-rewards
//   dialog.
// - "ShopEvent.RedChange" is raised whenever GetShopRed may have changed through this model.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

class RandomSource;
class ShopData;
struct StageShop;

class ShopModel : public ModelBase<ShopModel> {
public:
    static constexpr int32_t DailyGoodsNum = 5;
    static constexpr int32_t DailyDiamondNum = 50;
    static constexpr int64_t SliverBoxWaitMs = 3600000;  // one hour

    // ---- daily shop ----
    // The day roll of the daily shop and the gold counter; a second call on the same server day
    // does nothing.
    void RefreshData();
    // Draws new goods (also after the refresh advertisement) and saves them.
    void RefreshDailyItems();
    // Today's goods entry at `index` (CId = DailyShop row id, Num = stock left); none outside.
    std::optional<ItemData> GetDailyShopItem(int32_t index) const;
    int32_t GetDailyShopCount() const;
    int32_t GetDailyDiamondTimes();
    // Grants one daily gem gift.
    void ClaimDiamond();
    // Buys one of goods entry `index`; false, changing nothing, when it is sold out, unknown or not
    // affordable.
    bool ClaimItems(int32_t index);

    // ---- gem shop ----
    int32_t GetDiamondTimes();
    // Grants one gold gift of `add`.
    void AddGoldByAds(int32_t add);

    // ---- boxes ----
    int64_t GetSliverFreeTime() const;
    // Opens a silver box; `isFree` for the advertisement draw (starts its hour), `isKey` when the
    // screen took a key (else it took gems). The screen has taken the cost already.
    void DrawSliverBox(bool isFree, bool isKey);
    // The advertisement gold box has not been drawn this server day.
    bool CheckGoldDrawAds() const;
    void DrawGoldBox(bool isFree, bool isKey);

    // ---- stage rewards ----
    // (claimed today, today's rewards), after their day roll.
    std::pair<int32_t, std::vector<ItemData>> GetStageRewards();
    bool HasStageRewards();
    // Grants the next of today's stage rewards; false when all are claimed.
    bool ClaimStageRewards();

    // ---- red dot ----
    // A gem gift or a gold gift not taken today, or a box key in the bag.
    bool GetShopRed();
    void CheckShopRed();

    // The generator of the goods draws; null for the engine's shared one.
    void SetRandomSource(RandomSource* source) { m_random = source; }
    // Where a box draw counts as task progress (the task model's "draw boxes" kind), installed by
    // the task model's side at start-up; empty: a draw counts nowhere.
    static void SetDrawBoxProgress(std::function<void(int32_t num)> progress) { DrawBoxProgress() = std::move(progress); }

protected:
    void DoInit() override;

private:
    friend ModelBase<ShopModel>;
    ShopModel() = default;

    static std::function<void(int32_t)>& DrawBoxProgress();
    StageShop& Stage();
    // The stage rewards' day roll; true when it rolled.
    bool RollStageRewards();
    // The common steps of both boxes after the cost: open, grant, show, count, report.
    void DrawBox(int32_t boxId, bool isFree, bool isKey);

    ShopData* _shopData = nullptr;
    int32_t _serverDay = 0;
    RandomSource* m_random = nullptr;
};

}  // namespace Hotfix
