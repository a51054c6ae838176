/*
 * Keeps the shop's counters, goods and day stamps on one saved record and turns player actions
 * into item grants. Methods that read or raise a daily counter call RefreshData first, so
 * yesterday's numbers are cleared before they are used; the stage rewards have a separate stamp
 * and a separate roll. A grant is added to the item model first and then shown in a dialog, and
 * the changed record is saved. The red dot is announced as an event without a value, and
 * GetShopRed computes the answer. DoInit has to run before the record is used, because it sets the
 * pointer.
 */
#include "Hotfix/Data/Shop/Model/ShopModel.h"

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/DailyShopConfig.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Common/RandomWeight.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Data/ItemKind.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Shop/Event/ShopEvent.h"
#include "Hotfix/LocalData/Data/ShopData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/Utils/DateHelper.h"
#include "HotfixFramework/Extensions/StructExtensions.h"

namespace Hotfix {

namespace {

using BaseLib::Logger;
using Placement = ItemModel::ItemPlacement;

ItemModel& Items() { return ItemModel::Instance(); }

// An id without an item row counts as no hero shard, so its reward takes the ordinary dialog and
// skips the hero ownership test.
bool IsHeroClip(int32_t itemId) {
    const ItemDef* item = ItemConfig::Get(itemId);
    return item && item->Type == ItemKind::HeroClip;
}

}  // namespace

// The callback lives in a function-local static, built on first use, so it can be installed at
// start-up whatever the order in which other static objects are constructed.
std::function<void(int32_t)>& ShopModel::DrawBoxProgress() {
    static std::function<void(int32_t)> progress;
    return progress;
}

void ShopModel::DoInit() {
    _shopData = LocalDataManager::Instance().ShopData;
    if (!_shopData->stageShop) {
        _shopData->stageShop.emplace();
        _shopData->Save();
    }
    RefreshData();
}

// Creates the optional stage record when it is absent, so callers can use the reference without a
// test. It does not save; RollStageRewards does that once it has filled the record.
StageShop& ShopModel::Stage() {
    if (!_shopData->stageShop) _shopData->stageShop.emplace();
    return *_shopData->stageShop;
}

// ---- daily shop ----

void ShopModel::RefreshData() {
    const int32_t today = DateHelper::ServerDay();
    // This in-memory day makes repeated calls cheap. The days on the record are compared
    // separately below, so a restart on the same day does not draw new goods or reset counters.
    if (today == _serverDay) return;
    // Set before any event goes out: a listener that answers RedChange with GetShopRed comes back
    // into this method and must return at the test above, or the calls would nest.
    _serverDay = today;
    bool changed = false;
    DailyShop& daily = _shopData->dailyShop;
    if (daily.serverDay != today) {
        daily.diamondGetTimes = 0;
        daily.ticketGetTimes = 0;
        // Stamped before the draw because RefreshDailyItems saves the record itself; that save
        // then already holds the new day together with the zeroed counters.
        daily.serverDay = today;
        RefreshDailyItems();
        changed = true;
    }
    DiamondShop& diamond = _shopData->diamondShop;
    if (diamond.serverDay != today) {
        diamond.serverDay = today;
        diamond.adsGetTimes = 0;
        changed = true;
    }
    if (changed) {
        _shopData->Save();
        CheckShopRed();
    }
}

void ShopModel::RefreshDailyItems() {
    std::vector<ItemData>& goods = _shopData->dailyShop.shopItems;
    // The old goods go first, so the indexes a screen held before this call now name other
    // entries. Unsold stock is not carried over.
    goods.clear();
    const int32_t topLevel = MapModel::Instance().GetTopLevel();
    RandomWeight<int32_t> rows;
    for (const DailyShopDef& row : DailyShopConfig::GetDefDic()) {
        if (!row.Cost || !row.Reward) {
            Logger::LogError(fmt::format("ShopModel.RefreshDailyItems: DailyShop row {} has no cost or no reward; it is not sold", row.ID));
            continue;
        }
        // A row opens at its own level: with UnLock 10 it is left out at top level 9 and takes
        // part from 10 on.
        if (row.UnLock > topLevel) continue;
        // Shards are sold only for heroes the player owns.
        if (IsHeroClip(row.Reward->Id) && !HeroModel::Instance().CheckHeroUnLock(row.Reward->Id)) continue;
        rows.Add(row.ID, row.Weight);
    }
    // Each successful draw appends an entry with a stock of 1. A draw that yields no row appends
    // nothing, so the list may be shorter than DailyGoodsNum and readers must go by its size.
    RandomSource& source = RandomSource::OrShared(m_random);
    for (int32_t i = 0; i < DailyGoodsNum; ++i)
        if (const std::optional<int32_t> id = rows.Random(source)) goods.emplace_back(*id, 1);
    _shopData->Save();
    DispatchEvent(ShopEvent::DailyShopChange);
}

std::optional<ItemData> ShopModel::GetDailyShopItem(int32_t index) const {
    const std::vector<ItemData>& goods = _shopData->dailyShop.shopItems;
    if (index < 0 || static_cast<size_t>(index) >= goods.size()) return std::nullopt;
    return goods[static_cast<size_t>(index)];
}

int32_t ShopModel::GetDailyShopCount() const { return static_cast<int32_t>(_shopData->dailyShop.shopItems.size()); }

int32_t ShopModel::GetDailyDiamondTimes() {
    RefreshData();
    return _shopData->dailyShop.diamondGetTimes;
}

void ShopModel::ClaimDiamond() {
    RefreshData();  // counts on today's counter
    Items().AddItem(Placement::DailyShop, ItemID::Diamond, DailyDiamondNum, true);
    DataServices::Rewards({ItemData(ItemID::Diamond, DailyDiamondNum)}, RewardType::Item);
    ++_shopData->dailyShop.diamondGetTimes;
    _shopData->Save();
    CheckShopRed();
}

bool ShopModel::ClaimItems(int32_t index) {
    std::vector<ItemData>& goods = _shopData->dailyShop.shopItems;
    if (index < 0 || static_cast<size_t>(index) >= goods.size()) {
        Logger::LogError(fmt::format("ShopModel.ClaimItems: no goods entry {} of {}", index, goods.size()));
        return false;
    }
    // A sold-out entry stays in the list with Num 0, which keeps the indexes of the other goods
    // stable; this test is what stops it from being bought again.
    if (goods[static_cast<size_t>(index)].Num <= 0) return false;
    const int32_t rowId = goods[static_cast<size_t>(index)].CId;
    const DailyShopDef* row = DailyShopConfig::Get(rowId);
    if (!row || !row->Cost || !row->Reward) {
        Logger::LogError(fmt::format("ShopModel.ClaimItems: goods entry {} names DailyShop row {}, which has no cost or reward", index, rowId));
        return false;
    }
    // Payment comes before the grant. With a price of 100 and 99 owned the player gets the tip and
    // nothing changes; with 100 owned the spend is tried, and the stock drops from 1 to 0 after
    // the reward was added.
    const DailyShopDef::CostClass& cost = *row->Cost;
    if (Items().GetItemNum(cost.Id) < cost.Num) {
        DataServices::Tip("Not enough Coins");
        return false;
    }
    // A refused spend grants nothing (a cost of 0 or less is free).
    if (cost.Num > 0 && !Items().UseItem(Placement::DailyShop, cost.Id, cost.Num, true)) return false;
    const ItemData reward(row->Reward->Id, row->Reward->Num);
    Items().AddItem(Placement::DailyShop, reward, true);
    if (IsHeroClip(reward.CId))
        DataServices::HeroRewards({reward});
    else
        DataServices::Rewards({reward}, RewardType::Item);
    --_shopData->dailyShop.shopItems[static_cast<size_t>(index)].Num;
    _shopData->Save();
    Report::Build("daily_shop").AddProperties("goods_id", row->ID).Track();
    return true;
}

// ---- gem shop ----

int32_t ShopModel::GetDiamondTimes() {
    RefreshData();
    return _shopData->diamondShop.adsGetTimes;
}

void ShopModel::AddGoldByAds(int32_t add) {
    RefreshData();  // counts on today's counter
    // The counter is raised and saved before the gold is added, so whatever reacts to the new gold
    // already reads the gift as taken.
    ++_shopData->diamondShop.adsGetTimes;
    _shopData->Save();
    Items().AddItem(Placement::DiamondShop, ItemID::Gold, add, true);
    DataServices::Rewards({ItemData(ItemID::Gold, add)}, RewardType::Item);
    CheckShopRed();
    Report::Build("coin_shop").AddProperties("coin_id", 1).Track();
}

// ---- boxes ----

int64_t ShopModel::GetSliverFreeTime() const { return _shopData->boxShop.sliverFreeTime; }

// Compares whole days: drawn on day 40, the box is closed for the rest of day 40 and open again
// from day 41.
bool ShopModel::CheckGoldDrawAds() const { return _shopData->boxShop.goldFreeDay < DateHelper::ServerDay(); }

void ShopModel::DrawSliverBox(bool isFree, bool isKey) {
    DataServices::Sound("ui/chest_open_1");
    if (isFree) {
        // Before the first server answer the clock reads 0, so the hour counts from there.
        _shopData->boxShop.sliverFreeTime = HttpManager::Instance().GetServerTime() + SliverBoxWaitMs;
        _shopData->Save();
    }
    DrawBox(ItemID::SliverBox, isFree, isKey);
}

void ShopModel::DrawGoldBox(bool isFree, bool isKey) {
    DataServices::Sound("ui/chest_open_2");
    if (isFree) {
        _shopData->boxShop.goldFreeDay = DateHelper::ServerDay();
        _shopData->Save();
    }
    DrawBox(ItemID::GoldBox, isFree, isKey);
}

// Any id other than SliverBox is handled as the gold box, in its placement, dialog type and report
// name alike.
void ShopModel::DrawBox(int32_t boxId, bool isFree, bool isKey) {
    const bool silver = boxId == ItemID::SliverBox;
    // The box is opened once and the result kept, so what is added to the bag and what the dialog
    // shows are the same items, even when the contents are random.
    const std::vector<ItemData> opened = Items().ConvertItems({ItemData(boxId, 1)});
    Items().AddItems(silver ? Placement::SliverBox : Placement::GoldBox, opened, true);
    DataServices::Rewards(opened, silver ? RewardType::SliverBox : RewardType::GoldBox);
    if (DrawBoxProgress()) DrawBoxProgress()(1);
    // isFree wins over isKey, so a draw flagged with both is reported as "ad".
    const char* method = isFree ? "ad" : (isKey ? "key" : "diamond");
    Report::Build(silver ? "equip_smallbox" : "equip_bigbox").AddProperties("method", std::string(method)).Track();
    CheckShopRed();
}

// ---- stage rewards ----

bool ShopModel::RollStageRewards() {
    // The reset and the new list belong together: stageClaimNum is both the number claimed and the
    // index of the next reward, so it must return to 0 whenever the list is refilled. The day is
    // stamped first, so later calls that day keep the list even if it came out short or empty.
    StageShop& stage = Stage();
    const int32_t today = DateHelper::ServerDay();
    if (stage.stageRewardsDay == today) return false;
    stage.stageRewardsDay = today;
    stage.stageClaimNum = 0;
    stage.StageRewards.clear();
    const GlobalDef* global = Global::Def();
    if (global) {
        int32_t n = 0;
        for (const auto* list : {&global->StageReward1, &global->StageReward2, &global->StageReward3, &global->StageReward4}) {
            ++n;
            // An empty list has nothing to draw; that reward is left out rather than granted as nothing.
            if (!*list || (*list)->empty()) {
                Logger::LogError(fmt::format("ShopModel: the constant StageReward{} is empty; that stage reward is left out", n));
                continue;
            }
            // One entry is picked from each list, in list order, and that order is also the order
            // of claiming. If StageReward2 is empty, the rewards from lists 1, 3 and 4 sit at
            // indexes 0, 1 and 2.
            const RewardClass pick = StructExtensions::RandomValue(**list);
            stage.StageRewards.emplace_back(pick.Id, pick.Num);
        }
    }
    _shopData->Save();
    return true;
}

std::pair<int32_t, std::vector<ItemData>> ShopModel::GetStageRewards() {
    RollStageRewards();
    const StageShop& stage = Stage();
    return {stage.stageClaimNum, stage.StageRewards};
}

bool ShopModel::HasStageRewards() {
    RollStageRewards();
    const StageShop& stage = Stage();
    // Both bounds are tested because the count comes from the saved record and ClaimStageRewards
    // uses it as an index.
    return stage.stageClaimNum >= 0 && static_cast<size_t>(stage.stageClaimNum) < stage.StageRewards.size();
}

bool ShopModel::ClaimStageRewards() {
    // This call also rolls the day, so the index read below belongs to today's list and is in
    // range.
    if (!HasStageRewards()) return false;
    StageShop& stage = Stage();
    const ItemData next = stage.StageRewards[static_cast<size_t>(stage.stageClaimNum)];
    const std::vector<ItemData> rewards = Items().ConvertItems({next});
    Items().AddItems(Placement::ShopStageRewards, rewards, true);
    DataServices::Rewards(rewards, RewardType::Item);
    ++stage.stageClaimNum;
    _shopData->Save();
    // Reported after the increment, so reward ids count from 1: claiming index 0 reports 1.
    Report::Build("stage_reward").AddProperties("reward_id", stage.stageClaimNum).Track();
    return true;
}

// ---- red dot ----

bool ShopModel::GetShopRed() {
    RefreshData();
    // Any one condition lights the dot. The silver box's waiting time and the gold box's free day
    // play no part in it.
    return _shopData->dailyShop.diamondGetTimes == 0 || _shopData->diamondShop.adsGetTimes == 0 ||
           Items().GetItemNum(ItemID::SliverBoxKey) > 0 || Items().GetItemNum(ItemID::GoldBoxKey) > 0;
}

void ShopModel::CheckShopRed() { DispatchEvent(ShopEvent::RedChange); }

}  // namespace Hotfix
