/*
 * Shows a list of granted items as cards in rows. Show launches the dialog with the list, Refresh
 * copies it and UpdateView rebuilds the cards from a hidden template under the rewards container.
 * The dialog owns the card views in _cards, so it hides and disposes of them itself.
 */
#include "Hotfix/UI/Home/Hero/HeroRewardsDialog.h"

#include <cmath>

#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "engine/Core/GameObject.h"

namespace Hotfix {

const ViewBind<HeroRewardsDialog> HeroRewardsDialog::kBindings[2] = {
    {"SafeArea/Content/rewards", &HeroRewardsDialog::_rewards},
    {"SafeArea/Content/btnClose", &HeroRewardsDialog::_btnClose},
};

std::vector<BindingRow> HeroRewardsDialog::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    // Card paths are relative to the template, so they get its path in front: "frame" becomes
    // "SafeArea/Content/HeroRewardsItem/frame".
    for (const BindingRow& row : RowsOf(HeroRewardsItem::kBindings)) rows.push_back({std::string(kCardPath) + "/" + row.path, row.kind});
    return rows;
}

void HeroRewardsDialog::Show(const std::vector<ItemData>& items) {
    AlertDialogView::Launch(std::make_shared<HeroRewardsDialog>(), engine::MakeArgs(items));
}

engine::Vector2 HeroRewardsDialog::RewardsSize(size_t cards) {
    // The integer division rounds up: 4 cards give (4 + 3 - 1) / 3 = 2 rows, 600 units high, and 0
    // cards give 0 rows.
    const auto rows = static_cast<float>((cards + kCardsPerRow - 1) / kCardsPerRow);
    return {kWidth, rows * kRowHeight};
}

void HeroRewardsDialog::ParseComponent() {
    Bind(*this, kBindings);
    _heroRewardsItem = AttachSubView<HeroRewardsItem>(*this, kCardPath);
}

void HeroRewardsDialog::ParseComponentExt() {
    if (_heroRewardsItem) _heroRewardsItem->Hide(true);
    ListenButton(_btnClose.Get(), [this] {
        // A second tap during the closing animation must not start the closing and the guide check
        // again.
        if (IsClosing() || IsClosed()) return;
        DialogOut();
        GuideModel::Instance().CheckGuide(GuideId::ClickHero);
    });
    UIExtensions::DisableAnim(_btnClose.Get());
}

void HeroRewardsDialog::Refresh(const engine::Args& arg) {
    const auto* items = engine::ArgPtr<std::vector<ItemData>>(arg, 0);
    _rewardsData = items ? *items : std::vector<ItemData>{};  // a copy: the caller's list may change
    UpdateView();
    SoundManager::Instance().PlaySound("ui/reward_pop", false, false);
}

void HeroRewardsDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    for (std::unique_ptr<HeroRewardsItem>& card : _cards)
        if (card) card->Hide(true);
}

void HeroRewardsDialog::ClearCards() {
    for (std::unique_ptr<HeroRewardsItem>& card : _cards)
        if (card) card->Dispose();
    _cards.clear();
}

void HeroRewardsDialog::UpdateView() {
    engine::RectTransform* rewards = _rewards.Get();
    // Tested before anything is cleared, so without a container or a usable template the present
    // cards stay.
    if (!rewards || !_heroRewardsItem || !_heroRewardsItem->DisplayObject()) return;
    ClearCards();
    // Runs after the views are disposed of and also removes children that no view in _cards owns.
    // Counting down keeps the remaining indices valid if a child leaves the list at once.
    for (int i = rewards->ChildCount(); i-- > 0;) engine::Destroy(rewards->GetChild(i)->gameObject());
    for (const ItemData& entry : _rewardsData) {
        std::unique_ptr<HeroRewardsItem> card = CopyOfTemplate<HeroRewardsItem>(*_heroRewardsItem, rewards);
        if (!card) continue;
        card->Show(engine::MakeArgs(entry));
        _cards.push_back(std::move(card));
    }
    rewards->SetSizeDelta(RewardsSize(_rewardsData.size()));
}

}  // namespace Hotfix
