// The pop-up of hero shards just drawn or bought: one card (HeroRewardsItem) per entry, three a
// row at 300 units a row. The hero model opens it after every draw with [list of ItemData], the
// daily shop with the one hero-shard item bought. It only shows what was granted already.
// Closing it may start the guide step that follows a summon.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Hero/HeroRewardsItem.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class HeroRewardsDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Hero/HeroRewardsDialog";
    static constexpr const char* kCardPath = "SafeArea/Content/HeroRewardsItem";
    static constexpr int32_t kCardsPerRow = 3;
    static constexpr float kRowHeight = 300.0f;
    static constexpr float kWidth = 1000.0f;

    HeroRewardsDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<HeroRewardsDialog> kBindings[2];
    static std::vector<BindingRow> LayoutRows();
    // Launches the pop-up over the given shards (the hero model's and the shop's entry point).
    static void Show(const std::vector<ItemData>& items);

    bool ShowAni() override { return false; }
    // Arguments: std::vector<ItemData> (anything else shows no card).
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void UpdateView();

    static engine::Vector2 RewardsSize(size_t cards);
    const std::vector<std::unique_ptr<HeroRewardsItem>>& Cards() const { return _cards; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void ClearCards();

    engine::Ref<engine::RectTransform> _rewards;
    engine::Ref<engine::Button> _btnClose;
    HeroRewardsItem* _heroRewardsItem = nullptr;  // the card template, a hidden sub-view
    std::vector<ItemData> _rewardsData;
    std::vector<std::unique_ptr<HeroRewardsItem>> _cards;
};

}  // namespace Hotfix
