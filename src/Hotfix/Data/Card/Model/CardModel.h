// The player's cards: which are owned and at what level (a card's shards are the item count of its
// id), the draws paid with tickets or an advertisement, the shards per advertisement, the new-card
// marks, and the formation: a row of slots holding owned cards, whose attributes every hero and the
// role hero get in battle. Slots beyond the starting ones open for advertisements or gems.
//
// What callers rely on:
// - A ticket draw makes its picks first and charges 20 tickets for each pick that drew a card; it
//   grants only when that spend succeeded. A pick with nothing to draw (an empty quality, weights
//   that are all 0) is -1 and is neither granted nor charged.
// - Every spend the model makes (level-up shards, slot gems, tickets) is checked: a refused spend
//   changes nothing else.
// - Daily advertisement limits run on the server day (DateHelper::ServerDay) and roll lazily; the
//   screens test them, the model counts.
// - "CardEvent.AttributeChange" carries the change of the formation's attributes since the last
//   report (entries that changed by less than 0.00001 are left out) and is raised only when
//   something changed.
// - GetAllCards is a stable sort: owned before not owned, higher quality first, table order within.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Game/Data/AttributeMap.h"
#include "Hotfix/Data/Common/RandomWeight.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

class CardData;
struct CardLevel;

class CardModel : public ModelBase<CardModel> {
public:
    static constexpr int32_t DrawTicketCost = 20;
    static constexpr int32_t MaxDrawTimes = 10;

    // Gains the card unless owned; true when gained now (the item model then counts the other copies).
    bool UnLockCard(int32_t id);
    // The owned entry, or nullptr. Valid until the next card is gained.
    const CardLevel* GetCardLevel(int32_t id) const;
    bool CheckNew(int32_t id) const;
    void ClearUnlocks();
    std::vector<int32_t> GetAllCards() const;
    int32_t GetEmptyCardNum() const;
    bool IsCardInFormat(int32_t id) const;
    // The shards that raise the card from its current level, by its quality (0 for no row).
    int32_t GetLevelUpCost(int32_t id) const;
    bool DoLevelUp(int32_t id);

    int32_t GetMaxDrawTimes();
    // Draws up to `times` cards for tickets (see the header comment); false when nothing was drawn.
    bool DrawCardByTickets(int32_t times);
    int32_t GetAdsRemNum() const;
    void DrawCardByAds();
    // One pick: a card id, or -1 for none.
    int32_t DrawCard();
    int32_t DrawCard(int32_t quality);
    int32_t GetAdsClipRemTimes(int32_t quality) const;
    void ClaimAdsClip(int32_t id);

    int32_t GetFormatUnLockNum() const;
    // The card in slot `idx`, -1 when empty or outside the formation.
    int32_t GetFormatId(int32_t idx) const;
    int32_t GetAdsUnLockNum() const;
    void AddFormatAdsNum(int32_t rowId);
    void UnLockFormatByDiamond(int32_t rowId);
    void ChangeFormatStatus(int32_t id);
    void SetWaitingReplace(int32_t cardReplaceId);
    bool IsWaitReplace() const { return _cardReplaceId > 0; }
    void ReplaceFormatCard(int32_t idx);

    Game::AttributeMap GetFormatAttrs() const;
    void GetCardAttrs(int32_t id, Game::AttributeMap& dict) const;
    void CheckAttrChange();
    void CheckCardRed();
    bool GetCardRed();

    // The generator of the draws; null for the engine's shared one.
    void SetRandomSource(RandomSource* source) { m_random = source; }

protected:
    void DoInit() override;

private:
    friend ModelBase<CardModel>;
    CardModel() = default;

    void InitRandom();
    CardLevel* FindCard(int32_t id);
    void ReportDraw(const char* method, int32_t times);

    CardData* _cardData = nullptr;
    int32_t _cardReplaceId = 0;
    std::optional<Game::AttributeMap> _lastAttrs;
    std::map<int32_t, RandomWeight<int32_t>> _randoms;
    std::optional<RandomWeight<int32_t>> _qualityRandom;
    RandomSource* m_random = nullptr;
};

}  // namespace Hotfix
