// The detail of one card, opened by a tap on a card of the card screen: its picture in its quality
// frame, name, quality, description, attribute lines (value at its level and growth per level),
// level and shard progress, and the actions of an owned card: level up (spends shards), deploy or
// recall (into or out of the formation, then the dialog closes), and shards for a rewarded
// advertisement while the day's advertisements for its quality last and the shards fall short.
//
// What callers rely on:
// - Open(card id) launches a new dialog; it redraws on every "CardEvent.CardNumChange" while shown
//   and stays open across level-ups and shard claims.
// - The rules are the card model's: the level-up's tips and refusals, where a deployed card goes.
//   A claim grants only for a watched advertisement and only while the day's count for the card's
//   quality lasts (tested again when the advertisement ends).
// - The shard bar's fill is clamped (CardItem::ProgressFill). Pictures land only while the dialog
//   shows.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Game/Data/AttributeType.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class CardDetailDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Card/CardDetailDialog";
    static constexpr const char* kLevelUpClip = "finger_fx_lv3";

    CardDetailDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<CardDetailDialog> kBindings[23];

    // Launches a new detail dialog of the card.
    static void Open(int32_t cardId);

    // The quality's label and the quality's name in the advertisement line (empty outside 0..3).
    static std::string GetQualityLabel(int32_t quality);
    static std::string GetQualityName(int32_t quality);
    static std::string GetAttributeName(Game::AttributeType type);
    // value x 1000 to the nearest integer (halves to even), divided by 10, then "%": 0.0625 -> "6.2%".
    static std::string GetPercent(float value);

    std::vector<EventObserver> EventObservers() override;
    // Argument: the card id (int32).
    void Refresh(const engine::Args& arg) override;
    engine::Task<> UpdateView();

    void ClickLevelUp();
    void ClickFormat();
    void OnClaimClipClick();

    int32_t CardId() const { return _id; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void CardNumChange(const BaseEvent&) { engine::Fire(UpdateView()); }

    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::TextGraphic> _progressTxt;
    engine::Ref<engine::GameObject> _spLvUp;
    engine::Ref<engine::Image> _levelSp;
    engine::Ref<engine::TextGraphic> _levelTxt;
    engine::Ref<engine::Image> _corner1;
    engine::Ref<engine::Image> _corner2;
    engine::Ref<engine::GameObject> _level_up;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::TextGraphic> _name;
    engine::Ref<engine::TextGraphic> _quality;
    engine::Ref<engine::TextGraphic> _desc;
    engine::Ref<engine::TextGraphic> _attrTxt;
    engine::Ref<engine::Button> _btnLevelUp;
    engine::Ref<engine::Button> _btnFormat;
    engine::Ref<engine::TextGraphic> _formatStatus;
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::Image> _claimIcon;
    engine::Ref<engine::TextGraphic> _claimTips;
    engine::Ref<engine::TextGraphic> _adTimes;
    engine::Ref<engine::GameObject> _lockTips;
    int32_t _id = 0;
};

}  // namespace Hotfix
