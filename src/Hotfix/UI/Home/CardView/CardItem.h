// One card cell of the card screen, in two uses: a cell of the card grid (a card of the table,
// owned or not) and a slot of the formation row (open and filled, open and empty, the next one to
// unlock, or locked). Every cell is a copy of the card view's template element; a cell is shown
// with (isFormat, slot index or -1, card id or formation row id).
//
// What callers rely on:
// - A redraw reads only the card and item models; the card face's pictures arrive after their
//   atlas loads, and a load that ends after the cell hid touches nothing.
// - The shard bar's fill is have / cost clamped to 0..1; a cost of 0 (no cost for the card's
//   quality, or a last level that costs nothing) fills the bar, never a NaN or an infinity.
// - From show to hide the cell observes the formation updates, the card's copies and its shard
//   count, and redraws itself only for events that name it.
// - Taps: a filled slot while a card waits to replace one takes that card; any other card face
//   ends the wait and opens the card's detail; the unlock offers go to the card model (the
//   advertisement offer counts only a watched advertisement, even after the cell hid).
// Main thread only.
#pragma once

#include <cstdint>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace BaseLib {
class ShakeEffect;
}

namespace Hotfix {

class CardItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Card/CardView_CardItem";
    static constexpr const char* kUnlockAdsTag = "unlock_card_format";
    static constexpr const char* kEquipSound = "ui/collection_equip";

    CardItem() : UIBaseView(kLayout) {}

    static const ViewBind<CardItem> kBindings[28];

    // The shard bar's fill for `have` shards of a level-up that costs `cost`.
    static float ProgressFill(int32_t have, int32_t cost);

    bool AutoShow() override { return false; }
    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void UpdateView();
    int32_t GetCardId() const;

    void ClickItem();
    void ClickAdsUnLock();
    void ClickDiamondUnLock();

    bool IsFormat() const { return _isFormat; }
    int32_t Index() const { return _idx; }
    int32_t Id() const { return _id; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Task<> ShowItemCard(int32_t cardId, bool isFormat);
    void FormatCardUpdate(const BaseEvent& e);
    void CardNumChange(const BaseEvent& e);
    void ItemChange(const BaseEvent& e);

    engine::Ref<engine::Button> _unlock;
    engine::Ref<engine::GameObject> _select1;
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _corner1;
    engine::Ref<engine::Image> _corner2;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::TextGraphic> _progressTxt;
    engine::Ref<engine::Image> _levelSp;
    engine::Ref<engine::TextGraphic> _levelTxt;
    engine::Ref<engine::GameObject> _spLvUp;
    engine::Ref<engine::GameObject> _mask;
    engine::Ref<engine::GameObject> _select2;
    engine::Ref<engine::GameObject> _lock;
    engine::Ref<engine::GameObject> _locking;
    engine::Ref<engine::Button> _btnAdsUnlock;
    engine::Ref<engine::TextGraphic> _adsNum;
    engine::Ref<engine::Button> _btnDiamondUnlock;
    engine::Ref<engine::TextGraphic> _diamondNum;
    engine::Ref<engine::GameObject> _toLock;
    engine::Ref<engine::Button> _format;
    engine::Ref<engine::RectTransform> _quality;
    engine::Ref<engine::Image> _formatSp;
    engine::Ref<engine::TextGraphic> _formatLv;
    engine::Ref<engine::GameObject> _replace;
    engine::Ref<engine::GameObject> _empty;
    engine::Ref<engine::GameObject> _red;
    engine::Ref<engine::GameObject> _new;
    bool _isFormat = false;
    int32_t _idx = -1;
    int32_t _id = 0;
    engine::Ref<BaseLib::ShakeEffect> _shakeEffect;
};

}  // namespace Hotfix
