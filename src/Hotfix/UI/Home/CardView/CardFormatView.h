// The formation row at the top of the card screen: one slot per row of the formation table, each a
// copy of the card view's template cell in its slot use (CardItem), centred, 208 units apart, every
// other slot raised by 100 units starting with the first. Bound to the card view's child
// "SafeArea/top/CardFormatView" (its slots go under "items").
//
// What callers rely on: the row is rebuilt on every show and on every "CardEvent.FormatChange";
// the slots handle the unlocks, replacements and the replace-wait mode themselves. On hide every
// slot is hidden (its observers removed) and dropped.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Math/Math.h"

namespace Hotfix {

class CardItem;

class CardFormatView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Card/CardView_CardFormatView";
    static constexpr float kSlotGap = 208;
    static constexpr float kRaise = 100;

    CardFormatView();
    ~CardFormatView() override;

    static const ViewBind<CardFormatView> kBindings[1];

    // Where slot `i` of `n` stands in the row.
    static engine::Vector2 SlotPosition(int32_t i, int32_t n);

    void SetCardItemObject(engine::GameObject* element);
    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void Dispose() override;
    void UpdateView();
    void HideAllItems();

    const std::vector<std::unique_ptr<CardItem>>& Slots() const { return _cardItems; }

protected:
    void ParseComponent() override;

private:
    void FormatChange(const BaseEvent&) { UpdateView(); }

    engine::Ref<engine::RectTransform> _items;
    std::vector<std::unique_ptr<CardItem>> _cardItems;
    engine::Ref<engine::GameObject> _cardItemObject;
};

}  // namespace Hotfix
