/*
 * Builds the formation row by cloning a template cell for each row of the format table and spacing
 * the clones around the centre. UpdateView does the whole job from scratch each time: it drops the
 * old slots, creates and shows new ones, then places them. SetCardItemObject must have supplied
 * the template beforehand, or the row stays empty. The slots are owned here and are released on
 * hide, on dispose and before each rebuild.
 */
#include "Hotfix/UI/Home/CardView/CardFormatView.h"

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/CardFormatConfig.h"
#include "Hotfix/Data/Card/Event/CardEvent.h"
#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/UI/Home/CardView/CardItem.h"
#include "engine/Tweens/TransformTweens.h"

namespace Hotfix {

const ViewBind<CardFormatView> CardFormatView::kBindings[1] = {
    {"items", &CardFormatView::_items},
};

CardFormatView::CardFormatView() : UIBaseView(kLayout) {}
// Defined here because the header only forward-declares CardItem, and destroying the owned slots
// needs the complete type.
CardFormatView::~CardFormatView() = default;

engine::Vector2 CardFormatView::SlotPosition(int32_t i, int32_t n) {
    // Half the row's width is taken off to centre it: three slots stand at x = -208, 0 and 208,
    // four at -312, -104, 104 and 312.
    const float x = (static_cast<float>(i) - (static_cast<float>(n) * 0.5f - 0.5f)) * kSlotGap;
    return {x, i % 2 == 0 ? kRaise : 0.0f};
}

void CardFormatView::ParseComponent() { Bind(*this, kBindings); }

void CardFormatView::SetCardItemObject(engine::GameObject* element) { _cardItemObject = engine::Ref<engine::GameObject>(element); }

std::vector<EventObserver> CardFormatView::EventObservers() {
    return {EventObserver(&CardModel::Instance(), CardEvent::FormatChange, EventListener(this, &CardFormatView::FormatChange))};
}

void CardFormatView::Refresh(const engine::Args& arg) {
    (void)arg;
    UpdateView();
}

void CardFormatView::HideAllItems() {
    for (const auto& item : _cardItems) {
        // Hiding comes before disposal so that a slot stops observing the models before it is
        // dropped.
        item->Hide(true);
        item->Dispose();
    }
    _cardItems.clear();
}

void CardFormatView::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    HideAllItems();
}

void CardFormatView::Dispose() {
    if (IsDisposed()) return;
    HideAllItems();
    UIBaseView::Dispose();
}

void CardFormatView::UpdateView() {
    HideAllItems();
    if (!_items) return;
    BaseLib::UIExtensions::RemoveAllChildren(_items.Get(), false);
    if (!_cardItemObject) {
        BaseLib::Logger::LogError("CardFormatView.UpdateView() => no template cell was handed over; the row stays empty");
        return;
    }
    // Counts only slots that were really built, so a skipped table row leaves no gap and k equals
    // the slot's place in _cardItems.
    int32_t k = 0;
    for (const CardFormatDef& row : CardFormatConfig::GetDefDic()) {
        engine::GameObject* copy = engine::Instantiate(_cardItemObject.Get(), _items.Get());
        if (!copy) continue;
        auto item = std::make_unique<CardItem>();
        if (!item->SetDisplayObject(copy)) {
            // No CardItem has taken over this copy, so it is destroyed here instead of lingering
            // under the row.
            engine::Destroy(copy);
            continue;
        }
        copy->SetName("slot" + std::to_string(k));  // one path per slot
        copy->transform()->SetLocalScale({1, 1, 1});
        copy->transform()->SetLocalRotation(engine::Quaternion::Identity());
        // CardItem::Refresh reads these by position: slot use, index, table row id.
        item->Show(engine::MakeArgs(true, k, row.ID));
        _cardItems.push_back(std::move(item));
        ++k;
    }
    // Centring needs the final number of slots, so placement waits for a second pass.
    const auto n = static_cast<int32_t>(_cardItems.size());
    for (int32_t i = 0; i < n; ++i) {
        const engine::Vector2 at = SlotPosition(i, n);
        if (engine::GameObject* go = _cardItems[static_cast<size_t>(i)]->DisplayObject())
            go->transform()->SetLocalPosition({at.x, at.y, 0});
    }
}

}  // namespace Hotfix
