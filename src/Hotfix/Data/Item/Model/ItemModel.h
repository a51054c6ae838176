// Everything the player owns or spends is counted in items. The item model keeps the counts in the
// bag of the saved user record, grants and spends on behalf of every other model and screen, opens
// random reward boxes, reports every grant and spend to analytics with its placement (where it
// happened), and raises "ItemEvent.ItemChange".
//
// Routing of a grant by the item's kind (the item table's Type): hero shards go to the hero model
// (which saves its record), role equipment to the role equipment model, a card's first copy unlocks
// the card (the card model) and the other copies are counted; everything else is counted in the bag.
// Only counted grants send "item_get" and raise the event.
//
// Models grant, screens gate: AddItem grants whenever it is called; the caller checks prices,
// counts and limits first. UseItem answers false, and changes nothing, for an amount the player does
// not hold and for an amount of 0 or less (a caller's fault: logged, never shown to the player).
//
// The bag's entries are never removed except by Clear, so an id once looked up stays in the bag
// with count 0. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

class RandomSource;
class UserData;

class ItemModel : public ModelBase<ItemModel> {
public:
    // Where an item is granted or spent; its text (GetDescription) is the analytics property
    // "placement" and the purpose screens pass with a rewarded advertisement.
    enum class ItemPlacement : int32_t {
        CardSlotUnLock = 0,
        CardDrawByAds,
        CardDrawByTickets,
        CardUpgrade,
        HeroUpgrade,
        DailyShop,
        DailyShopRefresh,
        SliverBox,
        GoldBox,
        DiamondShop,
        TaskCeilReward = 10,
        TaskProgressReward,
        RogueRefresh,
        RogueGetAll,
        AdsUnLockGrid,
        GameFailRewards,
        GameFailDouble,
        GameVictoryRewards,
        GameVictoryDouble,
        PowerRefresh,
        StartLevel = 20,
        SignIn,
        SignInProgress,
        GameRevive,
        HeroUnlockRescue,
        ChapterBox,
        AdsGetPower,
        DiamondGetPower,
        EntryReward,
        SubscribeReward,
        BoosterUse = 30,
        BoosterBuy,
        DrawHeroByGold,
        DrawHeroByAd,
        GameAdUnit,
        StartBooster,
        RacingRewards,
        RoyalPassClaim,
        ComboRefresh,
        AdsClaimHeroClip,
        AdsClaimCardClip = 40,
        RoleSlotLevelUp,
        ShopStageRewards,
        AdsRewards,
        Gm,
    };

    // The placement's text ("rogue_refesh", "game_vitory_rewards" ... as the analytics expect them);
    // a number outside the enumeration gives its decimal digits.
    static std::string GetDescription(ItemPlacement placement);

    // The bag entry of `id`, appended with count 0 when missing (not saved by that alone). The
    // reference is valid until the next call that appends an entry.
    ItemData& GetItem(int32_t id);
    int32_t GetItemNum(int32_t id);
    bool CheckItemEnough(int32_t id, int32_t need);
    static bool CheckItemEnough(const ItemData& item, int32_t need) { return item.Num >= need; }

    void AddItem(ItemPlacement placement, int32_t id, int32_t num, bool notify);
    void AddItem(ItemPlacement placement, const ItemData& item, bool notify) {
        AddItem(placement, item.CId, item.Num, notify);
    }
    // Grants every element, from the last to the first.
    void AddItems(ItemPlacement placement, const std::vector<ItemData>& items, bool notify);
    // True when spent (and saved, reported, and with `notify` announced).
    bool UseItem(ItemPlacement placement, int32_t id, int32_t num, bool notify);

    // The same rewards with every random box opened (one draw per box) and equal ids merged, in the
    // order of first appearance. Changes nothing by itself: callers grant the result.
    std::vector<ItemData> ConvertItems(const std::vector<ItemData>& items);
    // Asks the screens to animate flying rewards ("ItemEvent.ItemFly"). A flight raised while no
    // screen listens (the home top bar is hidden while a battle ends and the home screen loads)
    // waits for the next listener to take it with TakeWaitingFlights; the newest kMaxWaitingFlights
    // wait, older ones are dropped (the items were granted all the same).
    void DispatchFly(const std::vector<ItemData>& items);
    static constexpr size_t kMaxWaitingFlights = 8;
    std::vector<std::vector<ItemData>> TakeWaitingFlights();
    // Empties the bag, saves, and announces each emptied id.
    void Clear();

    // The generator of the box draws; null for the engine's shared one.
    void SetRandomSource(RandomSource* source) { m_random = source; }

protected:
    void DoInit() override;

private:
    friend ModelBase<ItemModel>;
    ItemModel() = default;

    // Adds one box opening to `out`; nothing for a box without a row or without entries.
    void OpenBox(int32_t boxId, std::vector<ItemData>& out);

    UserData* _userData = nullptr;
    RandomSource* m_random = nullptr;
    std::vector<std::vector<ItemData>> m_waitingFlights;
};

}  // namespace Hotfix
