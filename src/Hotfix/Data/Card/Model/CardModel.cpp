/*
 * Runs the card collection on the saved record's card data: owned cards and their levels,
 * formation slots, draws and daily advertisement counts. DoInit comes first, since it fetches the
 * _cardData pointer the other methods use unchecked. A formation slot is an entry of
 * cardTemplates, holding a card id or -1 for empty, so the length of that list is the number of
 * unlocked slots. A card's shards are the item with the card's own id and live in ItemModel.
 * Changes edit the record in place, save it and send CardEvent events, after which listeners query
 * the model again.
 */
#include "Hotfix/Data/Card/Model/CardModel.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Game/Common/BattleUtil.h"
#include "Game/Common/MathUtil.h"
#include "Hotfix/Config/CardConfig.h"
#include "Hotfix/Config/CardFormatConfig.h"
#include "Hotfix/Config/CardLevelConfig.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Card/Event/CardEvent.h"
#include "Hotfix/Data/Common/DailyAdCounter.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/LocalData/Data/CardData.h"
#include "Hotfix/LocalData/LocalDataManager.h"

namespace Hotfix {

namespace {

using BaseLib::Logger;
using Placement = ItemModel::ItemPlacement;

// Slot unlock types of the formation table.
constexpr int32_t kStartSlot = 1;
constexpr int32_t kAdsSlot = 2;
constexpr int32_t kGemSlot = 3;
// Marks an unlocked slot without a card, and is also what GetFormatId returns for a slot that is
// not unlocked.
constexpr int32_t kEmptySlot = -1;

// Picks the cost column for a card quality from 0 to 3. Another quality costs 0, which DoLevelUp
// treats as nothing to pay.
int32_t CostByQuality(const CardLevelDef& row, int32_t quality) {
    switch (quality) {
        case 0: return row.Cost0;
        case 1: return row.Cost1;
        case 2: return row.Cost2;
        case 3: return row.Cost3;
        default: return 0;
    }
}

ItemModel& Items() { return ItemModel::Instance(); }

}  // namespace

void CardModel::DoInit() {
    _cardData = LocalDataManager::Instance().CardData;
    // An empty list means the record has no slots yet. One empty slot is added for each start row
    // of the table; since those entries stay in the list even without a card, later starts skip
    // this step.
    if (_cardData->cardTemplates.empty()) {
        for (const CardFormatDef& row : CardFormatConfig::GetDefDic())
            if (row.UnLockType == kStartSlot) _cardData->cardTemplates.push_back(kEmptySlot);
        _cardData->Save();
    }
    InitRandom();
    // The baseline for CheckAttrChange, which stays silent until it is set and afterwards reports
    // only differences from it.
    _lastAttrs = GetFormatAttrs();
}

// Makes one weighted picker per quality from the card table, so that a draw can settle the quality
// first and then a card within it. A quality without cards gets no picker, and DrawCard then
// returns -1 for it.
void CardModel::InitRandom() {
    std::map<int32_t, std::vector<RandomData<int32_t>>> byQuality;
    for (const CardDef& row : CardConfig::GetDefDic())
        byQuality[row.Quality].emplace_back(row.ID, static_cast<float>(row.Weight));
    _randoms.clear();
    for (const auto& [quality, cards] : byQuality) _randoms.emplace(quality, RandomWeight<int32_t>(cards));
}

// The writable counterpart of GetCardLevel. The pointer goes straight into cardLevels, so it must
// not be kept across an UnLockCard, whose push_back may move the entries.
CardLevel* CardModel::FindCard(int32_t id) {
    for (CardLevel& card : _cardData->cardLevels)
        if (card.id == id) return &card;
    return nullptr;
}

const CardLevel* CardModel::GetCardLevel(int32_t id) const {
    for (const CardLevel& card : _cardData->cardLevels)
        if (card.id == id) return &card;
    return nullptr;
}

// ---- owned cards ----

bool CardModel::UnLockCard(int32_t id) {
    // Sent before the ownership test, so listeners also hear of it when the card is already owned
    // and the method returns false.
    DispatchEvent(CardEvent::CardNumChange, id);
    if (GetCardLevel(id)) return false;
    _cardData->cardLevels.push_back(CardLevel{1, id});
    // Marks the card as new for CheckNew until ClearUnlocks empties the list.
    _cardData->unLockIds.push_back(id);
    _cardData->Save();
    DispatchEvent(CardEvent::CardChange);
    CheckCardRed();
    return true;
}

bool CardModel::CheckNew(int32_t id) const {
    const std::vector<int32_t>& ids = _cardData->unLockIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void CardModel::ClearUnlocks() {
    _cardData->unLockIds.clear();
    _cardData->Save();
    CheckCardRed();
}

// Lists the whole card table, owned cards first and higher quality first within each group. The
// sort is stable, so ties keep the table's order: owned A (quality 1), unowned B (3) and owned C
// (2) come out as C, A, B.
std::vector<int32_t> CardModel::GetAllCards() const {
    struct Entry {
        int32_t id;
        bool owned;
        int32_t quality;
    };
    std::vector<Entry> cards;
    for (const CardDef& row : CardConfig::GetDefDic()) cards.push_back({row.ID, GetCardLevel(row.ID) != nullptr, row.Quality});
    std::stable_sort(cards.begin(), cards.end(), [](const Entry& a, const Entry& b) {
        if (a.owned != b.owned) return a.owned;
        return a.quality > b.quality;
    });
    std::vector<int32_t> ids;
    ids.reserve(cards.size());
    for (const Entry& e : cards) ids.push_back(e.id);
    return ids;
}

// Counts owned cards that stand in no slot; it does not count empty slots.
int32_t CardModel::GetEmptyCardNum() const {
    int32_t n = 0;
    for (const CardLevel& card : _cardData->cardLevels)
        if (!IsCardInFormat(card.id)) ++n;
    return n;
}

bool CardModel::IsCardInFormat(int32_t id) const {
    const std::vector<int32_t>& slots = _cardData->cardTemplates;
    return std::find(slots.begin(), slots.end(), id) != slots.end();
}

// The row of the current level holds the price of the step to the next one. A card not yet owned
// is priced as level 1, and a missing card or level row gives 0.
int32_t CardModel::GetLevelUpCost(int32_t id) const {
    const CardLevel* card = GetCardLevel(id);
    const CardDef* row = CardConfig::Get(id);
    const CardLevelDef* level = CardLevelConfig::Get(card ? card->lv : 1);
    return row && level ? CostByQuality(*level, row->Quality) : 0;
}

bool CardModel::DoLevelUp(int32_t id) {
    CardLevel* card = FindCard(id);
    if (!card) return false;
    const int32_t cost = GetLevelUpCost(id);
    // The shards are the item whose id equals the card id, hence the same id in both lookups.
    if (Items().GetItemNum(id) < cost) {
        DataServices::Tip("Not enough Shards");
        return false;
    }
    // Having no row for the next level means the card is at its top level. This must be tested
    // before UseItem, or shards would be spent on a step that cannot happen.
    if (!CardLevelConfig::Get(card->lv + 1)) return false;
    // A cost of 0 skips the spending altogether; a refused spend leaves the level as it was.
    if (cost > 0 && !Items().UseItem(Placement::CardUpgrade, id, cost, true)) return false;
    ++card->lv;
    Report::Build("collection_upgrade").AddProperties("collection_id", id).AddProperties("level", card->lv).Track();
    _cardData->Save();
    DispatchEvent(CardEvent::CardNumChange, id);
    DataServices::Sound("ui/collection_upgrade");
    CheckCardRed();
    CheckAttrChange();
    return true;
}

// ---- draws ----

int32_t CardModel::GetMaxDrawTimes() {
    // Whole draws only, since the division rounds down, and capped at MaxDrawTimes. If a draw cost
    // 10 tickets, 35 tickets would pay for 3.
    return std::min(Items().GetItemNum(ItemID::Ticket) / DrawTicketCost, MaxDrawTimes);
}

// Picks a card within one quality. The result is -1 when that quality has no picker or the picker
// yields nothing.
int32_t CardModel::DrawCard(int32_t quality) {
    auto it = _randoms.find(quality);
    if (it == _randoms.end()) return -1;
    return it->second.Random(RandomSource::OrShared(m_random)).value_or(-1);
}

// Picks a quality, then a card of that quality. The quality picker is built on the first draw and
// kept, so later draws do not read the weights again.
int32_t CardModel::DrawCard() {
    if (!_qualityRandom) {
        std::vector<RandomData<int32_t>> qualities;
        const GlobalDef* global = Global::Def();
        if (global && global->CollectQualityWeight) {
            const std::vector<int32_t>& weights = *global->CollectQualityWeight;
            // The position in the weight list is the quality itself, so the third entry is the
            // weight of quality 2. The entries go in from the highest quality down to 0.
            for (size_t i = weights.size(); i-- > 0;)
                qualities.emplace_back(static_cast<int32_t>(i), static_cast<float>(weights[i]));
        }
        _qualityRandom.emplace(qualities);
    }
    const std::optional<int32_t> quality = _qualityRandom->Random(RandomSource::OrShared(m_random));
    return quality ? DrawCard(*quality) : -1;
}

void CardModel::ReportDraw(const char* method, int32_t times) {
    // The conversion to std::string matters because the property is a std::any, which would
    // otherwise hold a bare char pointer.
    Report& report = Report::Build("collection_draw").AddProperties("method", std::string(method));
    // Advertisement draws pass 0, which leaves "times" out of their event.
    if (times > 0) report.AddProperties("times", times);
    report.Track();
}

// Picks first, pays second and hands out last, so a failed payment grants nothing. Returns true
// only once the cards have been added.
bool CardModel::DrawCardByTickets(int32_t times) {
    std::vector<ItemData> drawn;
    for (int32_t i = 0; i < times; ++i)
        if (const int32_t id = DrawCard(); id > 0) drawn.emplace_back(id, 1);
    if (drawn.empty()) {
        Logger::LogWarning(fmt::format("CardModel.DrawCardByTickets: {} picks drew no card; nothing is charged", times));
        return false;
    }
    // Only the picks that drew a card are paid for.
    const auto draws = static_cast<int32_t>(drawn.size());
    // If 10 picks were asked for and 9 drew a card, the price is 9 * DrawTicketCost, and 9 is also
    // the number reported.
    if (!Items().UseItem(Placement::CardDrawByTickets, ItemID::Ticket, draws * DrawTicketCost, true)) {
        Logger::LogError(fmt::format("CardModel.DrawCardByTickets: {} tickets could not be spent; nothing is drawn",
                                     draws * DrawTicketCost));
        return false;
    }
    Items().AddItems(Placement::CardDrawByTickets, drawn, true);
    DataServices::Rewards(drawn, RewardType::Item);
    DataServices::Sound("ui/collect_draw");
    CheckCardRed();
    ReportDraw("diamond", draws);
    return true;
}

void CardModel::DrawCardByAds() {
    // Counted and saved before the pick, so the advertisement uses up one of the day's draws even
    // when no card comes out.
    DailyAdCounter::Count(_cardData->cardAdsDay, _cardData->carAdsTimes);
    _cardData->Save();
    std::vector<ItemData> drawn;
    if (const int32_t id = DrawCard(); id > 0) {
        Items().AddItem(Placement::CardDrawByAds, id, 1, true);
        drawn.emplace_back(id, 1);
    } else {
        Logger::LogWarning("CardModel.DrawCardByAds: the pick drew no card");
    }
    if (!drawn.empty()) DataServices::Rewards(drawn, RewardType::Item);
    DataServices::Sound("ui/collect_draw");
    CheckCardRed();
    // Empties the whole list of new cards, not just an entry for this draw, and saves the record
    // again.
    ClearUnlocks();
    ReportDraw("ad", 0);
}

// ---- daily advertisement limits ----

int32_t CardModel::GetAdsRemNum() const {
    // Without the Global row the limit is 0.
    const GlobalDef* global = Global::Def();
    const int32_t perDay = global ? global->CollectAdNum : 0;
    return DailyAdCounter::Remaining(perDay, _cardData->cardAdsDay, _cardData->carAdsTimes);
}

// Each quality has its own daily limit and its own counter, while one stored day covers all of
// these counters.
int32_t CardModel::GetAdsClipRemTimes(int32_t quality) const {
    const GlobalDef* global = Global::Def();
    const int32_t perDay = global ? DailyAdCounter::LimitAt(global->CardAdFragTimes, quality) : 0;
    return DailyAdCounter::Remaining(perDay, _cardData->cardClipAdsDay, _cardData->cardClipAdList, quality);
}

// Grants the AdFragNum shards of the card's row and counts the claim under the card's quality. The
// daily limit is not tested here; GetAdsClipRemTimes tells a caller whether a claim is left. An
// unknown card id does nothing.
void CardModel::ClaimAdsClip(int32_t id) {
    const CardDef* row = CardConfig::Get(id);
    if (!row) return;
    if (!DailyAdCounter::Count(_cardData->cardClipAdsDay, _cardData->cardClipAdList, CardData::kClipAdQualities, row->Quality))
        Logger::LogError(fmt::format("CardModel.ClaimAdsClip: card {} has quality {}, which no daily counter has", id, row->Quality));
    Items().AddItem(Placement::AdsClaimCardClip, id, row->AdFragNum, true);
    DataServices::Rewards({ItemData(id, row->AdFragNum)}, RewardType::Item);
    DataServices::Sound("ui/collect_draw");
    CheckCardRed();
    _cardData->Save();
}

// ---- formation slots ----

int32_t CardModel::GetFormatUnLockNum() const { return static_cast<int32_t>(_cardData->cardTemplates.size()); }

// The result -1 means either an empty slot or an index outside the unlocked ones; compare the
// index with GetFormatUnLockNum to tell them apart.
int32_t CardModel::GetFormatId(int32_t idx) const {
    if (idx < 0 || idx >= GetFormatUnLockNum()) return kEmptySlot;
    return _cardData->cardTemplates[static_cast<size_t>(idx)];
}

int32_t CardModel::GetAdsUnLockNum() const { return _cardData->adsUnLockNum; }

// Counts one watched advertisement towards a slot. There is a single counter, not one per row, and
// it restarts at 0 when a slot opens. With a Cost of 3 the first two calls only count and the
// third adds the slot.
void CardModel::AddFormatAdsNum(int32_t rowId) {
    const CardFormatDef* row = CardFormatConfig::Get(rowId);
    if (!row || row->UnLockType != kAdsSlot) return;
    if (++_cardData->adsUnLockNum >= row->Cost) {
        _cardData->cardTemplates.push_back(kEmptySlot);
        _cardData->adsUnLockNum = 0;
        CheckCardRed();
        // The new slot is already in the list, so the count serves as its number starting from 1:
        // opening a fourth slot reports 4.
        Report::Build("collection_slot_unlock").AddProperties("slot_id", GetFormatUnLockNum()).Track();
    }
    _cardData->Save();
    DispatchEvent(CardEvent::FormatCardUpdate, rowId);
    DataServices::Sound("ui/collection_slot_unlock");
}

// Opens a slot at once for gems. Rows of another unlock type are ignored, and the slot is added
// only after the payment has succeeded; a price of 0 needs no payment.
void CardModel::UnLockFormatByDiamond(int32_t rowId) {
    const CardFormatDef* row = CardFormatConfig::Get(rowId);
    if (!row || row->UnLockType != kGemSlot) return;
    if (Items().GetItemNum(ItemID::Diamond) < row->Cost) {
        DataServices::Tip("Not enough Gems");
        return;
    }
    if (row->Cost > 0 && !Items().UseItem(Placement::CardSlotUnLock, ItemID::Diamond, row->Cost, true)) return;
    _cardData->cardTemplates.push_back(kEmptySlot);
    Report::Build("collection_slot_unlock").AddProperties("slot_id", GetFormatUnLockNum()).Track();
    _cardData->Save();
    DispatchEvent(CardEvent::FormatCardUpdate, rowId);
    DataServices::Sound("ui/collection_slot_unlock");
    CheckCardRed();
}

// ---- placing cards ----

void CardModel::ChangeFormatStatus(int32_t id) {
    // A card found in a slot is taken out. Otherwise an owned card goes into the first empty slot,
    // and when no slot is empty it becomes the waiting card, which ReplaceFormatCard puts into a
    // slot the player picks.
    std::vector<int32_t>& slots = _cardData->cardTemplates;
    for (size_t i = slots.size(); i-- > 0;) {
        if (slots[i] != id) continue;
        slots[i] = kEmptySlot;
        DispatchEvent(CardEvent::FormatChange);
        DispatchEvent(CardEvent::CardChange);
        _cardData->Save();
        CheckCardRed();
        CheckAttrChange();
        return;
    }
    if (!GetCardLevel(id)) {
        // Only owned cards stand in the formation.
        Logger::LogError(fmt::format("CardModel.ChangeFormatStatus: card {} is not owned", id));
        return;
    }
    auto empty = std::find(slots.begin(), slots.end(), kEmptySlot);
    if (empty == slots.end()) {
        // Nothing in the formation has changed yet, so there is no save and no formation event;
        // SetWaitingReplace sends its own.
        SetWaitingReplace(id);
        return;
    }
    *empty = id;
    DispatchEvent(CardEvent::FormatChange);
    DispatchEvent(CardEvent::CardChange);
    _cardData->Save();
    DataServices::Sound("ui/collection_equip");
    CheckCardRed();
    CheckAttrChange();
    Report::Build("collection_equip").AddProperties("collection_id_after", id).AddProperties("collection_id_before", -1).Track();
}

void CardModel::SetWaitingReplace(int32_t cardReplaceId) {
    // Setting the same card again sends no event. An id of 0 or less means that no card is
    // waiting.
    if (cardReplaceId == _cardReplaceId) return;
    _cardReplaceId = cardReplaceId;
    DispatchEvent(CardEvent::FormatCardUpdate, -1);
}

void CardModel::ReplaceFormatCard(int32_t idx) {
    if (_cardReplaceId <= 0) return;
    // A bad index leaves the waiting card in place, so another slot can still be chosen.
    if (idx < 0 || idx >= GetFormatUnLockNum()) {
        Logger::LogError(fmt::format("CardModel.ReplaceFormatCard: slot {} is not unlocked", idx));
        return;
    }
    int32_t& slot = _cardData->cardTemplates[static_cast<size_t>(idx)];
    // Must run before the slot is overwritten, because "collection_id_before" is read from it; it
    // is -1 if the slot was empty.
    Report::Build("collection_equip")
        .AddProperties("collection_id_after", _cardReplaceId)
        .AddProperties("collection_id_before", slot)
        .Track();
    slot = _cardReplaceId;
    // Cleared directly instead of through SetWaitingReplace, so FormatCardUpdate goes out once,
    // after the record is saved.
    _cardReplaceId = -1;
    _cardData->Save();
    DispatchEvent(CardEvent::FormatCardUpdate, -1);
    DispatchEvent(CardEvent::CardChange);
    CheckAttrChange();
    CheckCardRed();
}

// ---- attributes and red dot ----

void CardModel::GetCardAttrs(int32_t id, Game::AttributeMap& dict) const {
    // Slots holding an id without a table row add nothing, which lets GetFormatAttrs pass the slot
    // entries on unfiltered.
    const CardDef* row = CardConfig::Get(id);
    if (!row || !row->Attr) return;
    const CardLevel* card = GetCardLevel(id);
    // Growth starts at level 2, since level 1 gives First alone. With First 5 and Grow 2, level 3
    // gives 5 + 2 * 2 = 9. A card not owned is valued at level 1.
    const int32_t lv = card ? card->lv : 1;
    for (const CardDef::AttrClass& a : *row->Attr)
        dict.Add(Game::BattleUtil::GetAttributeType(a.Type), a.First + a.Grow * static_cast<float>(lv - 1));
}

Game::AttributeMap CardModel::GetFormatAttrs() const {
    Game::AttributeMap attrs;
    for (int32_t id : _cardData->cardTemplates) GetCardAttrs(id, attrs);
    return attrs;
}

// Compares the formation's attributes with the last known ones and sends just the differences. It
// must run after each change to a slot or a level, or the change would surface in a later,
// unrelated event.
void CardModel::CheckAttrChange() {
    if (!_lastAttrs) return;
    const Game::AttributeMap now = GetFormatAttrs();
    Game::AttributeMap delta;
    // The old values go in negated and the new ones on top, so an attribute going from 10 to 12.5
    // leaves 2.5, and one that vanished leaves its old value negated.
    for (int32_t i = 0; i < _lastAttrs->Count(); ++i) delta.Add(_lastAttrs->At(i).type, -_lastAttrs->At(i).value);
    for (int32_t i = 0; i < now.Count(); ++i) delta.Add(now.At(i).type, now.At(i).value);
    // The baseline moves before the event is sent, so a listener that triggers another check does
    // not get the same change twice.
    _lastAttrs = now;
    Game::AttributeMap changed;
    for (int32_t i = 0; i < delta.Count(); ++i)
        if (!Game::MathUtil::Equal(delta.At(i).value, 0.0f)) changed.Add(delta.At(i).type, delta.At(i).value);
    if (!changed.Empty()) DispatchEvent(CardEvent::AttributeChange, changed);
}

// Only announces that the dot may have changed; the answer is worked out by GetCardRed when a
// listener asks.
void CardModel::CheckCardRed() { DispatchEvent(CardEvent::RedChange); }

// The dot shows for any of three reasons: an owned card has the shards its current level's row
// asks for, an empty slot could take an owned card that is not placed, or the tickets pay for at
// least one draw.
bool CardModel::GetCardRed() {
    for (const CardLevel& card : _cardData->cardLevels) {
        const CardDef* row = CardConfig::Get(card.id);
        const CardLevelDef* level = CardLevelConfig::Get(card.lv);
        if (row && level && Items().GetItemNum(card.id) >= CostByQuality(*level, row->Quality)) return true;
    }
    // Looking up -1 as if it were a card id asks whether some slot is empty.
    if (IsCardInFormat(kEmptySlot) && GetEmptyCardNum() > 0) return true;
    return GetMaxDrawTimes() > 0;
}

}  // namespace Hotfix
