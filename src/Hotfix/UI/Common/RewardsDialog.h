// The common pop-up of what the player has just received, shown by whoever granted it through
// ShowRewards: one item icon per entry, optionally behind an opening silver or gold box, then the
// close button and its hint. It grants nothing; when it is closed it asks the heroes for their red
// dots and raises "ItemEvent.ItemFly" with the list, so the home top bar flies the gold, gems and
// tickets to their counters.
//
// What callers rely on:
// - The dialog keeps its own copy of the list: the caller may change or drop its list at once.
// - The fly event goes out once per dialog, when it is closed; a dialog only covered by a newer
//   stacked one flies nothing then, and replays its opening when it comes back.
// - The box's late switch to its idle loop, the icon loads and the waits all end with the showing:
//   nothing is written into the pooled layout after the dialog is hidden or closed.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "Hotfix/Data/Common/RewardType.h"
#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/Routines/Task.h"

namespace engine {
class SkeletonAnimation;
}

namespace Hotfix {

class ItemIcon;

class RewardsDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Common/RewardsDialog";
    static constexpr float kBoxIconDelay = 0.7f;   // game time from the box showing to the icons
    static constexpr float kIdleDelay = 3.3f;      // real time from then to the idle loop
    static constexpr float kCloseDelay = 0.2f;     // game time from the last icon to the close button

    RewardsDialog();
    ~RewardsDialog() override;

    static const ViewBind<RewardsDialog> kBindings[4];

    static std::shared_ptr<RewardsDialog> ShowRewards(const std::vector<ItemData>& items, RewardType type);

    bool ShowAni() override { return false; }
    // Arguments: std::vector<ItemData> items, RewardType type.
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void OnCloseClick();

    const std::vector<ItemData>& Items() const { return _items; }
    size_t IconCount() const { return _itemIcons.size(); }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Task<> UpdateView();
    void ClearIcons();

    engine::Ref<engine::RectTransform> _rewards;
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::GameObject> _tips;
    engine::Ref<engine::GameObject> _box;
    std::vector<std::unique_ptr<ItemIcon>> _itemIcons;
    std::vector<ItemData> _items;
    RewardType _rewardType = RewardType::Item;
    engine::Ref<engine::SkeletonAnimation> _boxSpine;
    bool _hasClose = false;
    bool m_flown = false;
};

}  // namespace Hotfix
