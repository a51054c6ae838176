/*
 * Keeps item counts in the saved user record and turns each grant, spend and box opening into
 * changes there. A counted grant or spend runs from the item table lookup through GetItem to a
 * save, an analytics report and, on request, an event. All bag methods work on the record pointer
 * taken in DoInit, so the model must be initialised before they are called. ConvertItems only
 * computes rewards, which the caller then passes to AddItems.
 */
#include "Hotfix/Data/Item/Model/ItemModel.h"

#include <array>
#include <utility>

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Assist/Common/AssistUtils.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Config/RewardsConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Common/RandomWeight.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Data/ItemKind.h"
#include "Hotfix/Data/Item/Event/ItemEvent.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Net/Http/HttpManager.h"

namespace Hotfix {

namespace {

using BaseLib::Logger;
using Placement = ItemModel::ItemPlacement;

// Indexed by the numeric value of the placement, so the order must follow the enumeration exactly:
// RogueRefresh is 12 and reads the thirteenth text, "rogue_refesh".
constexpr std::array<const char*, 45> kPlacementTexts = {
    "card_slot_unlock",   "card_draw_by_ads",     "card_draw_by_tickets", "card_upgrade",
    "hero_upgrade",       "daily_shop",           "daily_shop_refresh",   "sliver_box",
    "gold_box",           "diamond_shop",         "task_ceil_reward",     "task_progress_reward",
    "rogue_refesh",       "rogue_get_all",        "ads_unlock_grid",      "game_fail_rewards",
    "game_fail_double",   "game_vitory_rewards",  "game_victory_double",  "power_refresh",
    "start_level",        "sign_in",              "sign_in_progress",     "game_revive",
    "hero_unlock_rescue", "main_level_chest",     "ads_get_power",        "diamond_get_power",
    "entry_reward",       "subscribe_reward",     "booster_use",          "booster_buy",
    "draw_hero_by_gold",  "draw_hero_by_ad",      "game_ad_unit",         "start_booster",
    "racing_rewards",     "royal_pass_claim",     "combo_refresh",        "ads_claim_hero_clip",
    "ads_claim_card_clip", "role_slot_level_up",  "shop_stage_rewards",   "ads_rewards",
    "gm"};
// Gm has to stay the last enumerator: 44 + 1 matches the 45 texts. This catches a missing or extra
// text, but not two texts in swapped places.
static_assert(static_cast<size_t>(Placement::Gm) + 1 == kPlacementTexts.size());

void ReportItem(const char* event, const ItemDef& def, int32_t num, Placement placement) {
    Report::Build(event)
        .AddProperties("item_id", def.ID)
        .AddProperties("item_name", def.Name)
        .AddProperties("item_num", num)
        .AddProperties("placement", ItemModel::GetDescription(placement))
        .Track();
}

// A model that another model hands items to must have taken its record; before the log-in there is
// none, and the grant is a caller's fault.
template <class Model>
Model* Started(const char* name, int32_t id, int32_t num) {
    Model* m = Model::Existing();
    if (m && m->IsInitialized()) return m;
    Logger::LogError(fmt::format("ItemModel.AddItem: the {} model is not started; item {} x {} is not granted", name, id, num));
    return nullptr;
}

}  // namespace

std::string ItemModel::GetDescription(ItemPlacement placement) {
    const auto n = static_cast<int32_t>(placement);
    // The negative test comes first because the cast to size_t would turn -1 into a huge index. A
    // value of 45 gives "45".
    if (n < 0 || static_cast<size_t>(n) >= kPlacementTexts.size()) return std::to_string(n);
    return kPlacementTexts[static_cast<size_t>(n)];
}

// The record must already be loaded here, since the pointer is taken once and the bag methods use
// it without a null check.
void ItemModel::DoInit() { _userData = LocalDataManager::Instance().UserData; }

ItemData& ItemModel::GetItem(int32_t id) {
    std::vector<ItemData>& bag = _userData->Item;
    // Searches from the back, so if the bag ever holds an id twice, the later entry is the one
    // read and changed.
    for (size_t i = bag.size(); i-- > 0;)
        if (bag[i].CId == id) return bag[i];
    // Appending can move the whole vector, which ends the life of references returned by earlier
    // calls.
    bag.emplace_back(id, 0);
    return bag.back();
}

// Even a plain query goes through GetItem, so asking for an unknown id adds an entry with count 0.
int32_t ItemModel::GetItemNum(int32_t id) { return GetItem(id).Num; }

bool ItemModel::CheckItemEnough(int32_t id, int32_t need) { return GetItemNum(id) >= need; }

// Amounts of 0 or less are ignored silently, and an id outside the item table is logged and
// dropped. Kinds owned by another model return from the switch; only what breaks out of it reaches
// the bag, the report and the event.
void ItemModel::AddItem(ItemPlacement placement, int32_t id, int32_t num, bool notify) {
    if (num <= 0) return;
    const ItemDef* def = ItemConfig::Get(id);
    if (!def) {
        Logger::LogError(fmt::format("Invalid item id = {0}", id));
        return;
    }
    switch (def->Type) {
        case ItemKind::HeroClip:
            // The hero model saves its record for the shards itself.
            if (HeroModel* hero = Started<HeroModel>("hero", id, num)) hero->AddHeroClip(id, num);
            return;
        case ItemKind::RoleEquip:
            if (RoleModel* role = Started<RoleModel>("role equipment", id, num)) role->AddRoleEquip(id, num, true);
            return;
        case ItemKind::Card: {
            CardModel* card = Started<CardModel>("card", id, num);
            if (!card) return;
            // The first copy of a card not owned is the card itself.
            if (card->UnLockCard(id)) {
                // With 3 copies of a card not yet owned, one unlocks it and 2 are counted. With a
                // single copy nothing is left to count, so no report, bag save or event follows
                // here.
                if (num < 2) return;
                --num;
            }
            break;
        }
        default:
            break;
    }
    ReportItem("item_get", *def, num, placement);
    ItemData& item = GetItem(id);
    item.Num += num;
    _userData->Save();
    if (notify) DispatchEvent(ItemEvent::ItemChange, item);
}

void ItemModel::AddItems(ItemPlacement placement, const std::vector<ItemData>& items, bool notify) {
    // Each element passes through AddItem by itself, so a list of five counted items saves the
    // record five times and can raise five events.
    for (size_t i = items.size(); i-- > 0;) AddItem(placement, items[i], notify);
}

// The amount and the balance are both tested before anything is written, so a refused spend leaves
// counts and powerTime as they were.
bool ItemModel::UseItem(ItemPlacement placement, int32_t id, int32_t num, bool notify) {
    if (num <= 0) {
        // A caller's fault, not the player's: said in the log only.
        Logger::LogError(fmt::format("UseItem Not Support {} (item {}, placement {})", num, id, GetDescription(placement)));
        return false;
    }
    if (GetItem(id).Num < num) return false;
    // A powerTime of -1 is replaced by the server time when energy is spent; a spend that finds
    // another value there leaves it alone.
    if (id == ItemID::Power && _userData->powerData.powerTime == -1) {
        _userData->powerData.powerTime = HttpManager::Instance().GetServerTime();
        _userData->Save();
    }
    ItemData& item = GetItem(id);
    item.Num -= num;
    _userData->Save();
    // The event gets this copy, which keeps the count as it stood right after the spend, whatever
    // happens to the bag entry later.
    const ItemData changed = item;
    if (const ItemDef* def = ItemConfig::Get(id)) {
        ReportItem("item_cost", *def, num, placement);
    } else {
        // The spend stands even without a table row; only the report is skipped, because it needs
        // the item's name.
        Logger::LogError(fmt::format("ItemModel.UseItem: item {} is not in the item table", id));
    }
    if (notify) DispatchEvent(ItemEvent::ItemChange, changed);
    return true;
}

// Makes one weighted draw among the entries of the box's reward row and appends the result to the
// list, leaving equal ids unmerged.
void ItemModel::OpenBox(int32_t boxId, std::vector<ItemData>& out) {
    const RewardsDef* row = RewardsConfig::Get(boxId);
    if (!row || !row->Reward || row->Reward->empty()) return;
    using Entry = const RewardsDef::RewardClass*;
    std::vector<RandomData<Entry>> candidates;
    // Without a hero model every hero shard counts as locked, so shards are drawn only if the box
    // holds nothing else.
    HeroModel* hero = HeroModel::Existing();
    for (const RewardsDef::RewardClass& r : *row->Reward) {
        const ItemDef* def = ItemConfig::Get(r.Id);
        // Shards of a hero the player does not have yet are left out while anything else is left.
        const bool lockedHero = def && def->Type == ItemKind::HeroClip && !(hero && hero->CheckHeroUnLock(r.Id));
        if (!lockedHero) candidates.emplace_back(&r, static_cast<float>(r.Weight));
    }
    // A box made up only of locked shards falls back to its full list, so it can still give
    // something.
    if (candidates.empty())
        for (const RewardsDef::RewardClass& r : *row->Reward) candidates.emplace_back(&r, static_cast<float>(r.Weight));
    // The candidates are pointers into the reward row; id and count are read from it only once an
    // entry is drawn.
    const RandomWeight<Entry> table(candidates);
    if (std::optional<Entry> drawn = table.Random(RandomSource::OrShared(m_random)); drawn && *drawn) {
        out.emplace_back((*drawn)->Id, (*drawn)->Num);
        return;
    }
    Logger::LogWarning(fmt::format("ItemModel.ConvertItems: box {} drew nothing (its weights are 0)", boxId));
}

// A stack of 3 boxes makes 3 separate draws. Two boxes that each draw 10 gold, next to 5 gold in
// the list, come back as one entry of 25 gold. A box that is itself drawn from a box is not opened
// again, and a box entry with count 0 disappears.
std::vector<ItemData> ItemModel::ConvertItems(const std::vector<ItemData>& items) {
    std::vector<ItemData> opened;
    opened.reserve(items.size());
    for (const ItemData& item : items) {
        const ItemDef* def = ItemConfig::Get(item.CId);
        if (!def || def->Type != ItemKind::RandomBox) {
            opened.push_back(item);
            continue;
        }
        for (int32_t i = 0; i < item.Num; ++i) OpenBox(item.CId, opened);
    }
    return Assist::AssistUtils::MergeItems(opened);
}

void ItemModel::DispatchFly(const std::vector<ItemData>& items) {
    if (!HasEventListener(ItemEvent::ItemFly)) {
        // The front entry is the oldest, so a ninth waiting flight pushes out the first.
        if (m_waitingFlights.size() >= kMaxWaitingFlights) m_waitingFlights.erase(m_waitingFlights.begin());
        m_waitingFlights.push_back(items);
        return;
    }
    DispatchEvent(ItemEvent::ItemFly, items);
}

// The exchange leaves the queue empty, so each waiting flight is handed out once.
std::vector<std::vector<ItemData>> ItemModel::TakeWaitingFlights() { return std::exchange(m_waitingFlights, {}); }

void ItemModel::Clear() {
    // The ids are copied first because the entries are gone by the time the events go out.
    // Listeners may also add entries to the bag during the loop without disturbing it.
    std::vector<int32_t> ids;
    ids.reserve(_userData->Item.size());
    for (const ItemData& item : _userData->Item) ids.push_back(item.CId);
    _userData->Item.clear();
    _userData->Save();
    for (int32_t id : ids) DispatchEvent(ItemEvent::ItemChange, ItemData(id, 0));
}

}  // namespace Hotfix
