/*
 * Presents a list of rewards, for box types after an opening animation, and sends the items flying
 * once the dialog has closed. ShowRewards passes items and type as arguments; Refresh stores them
 * and starts UpdateView, a coroutine that plays the box, creates the icons one by one and finally
 * shows the close button. The dialog can go away during any of its waits, so each is followed by a
 * check of the alive token before members are touched again. Hide undoes what UpdateView set up:
 * the pending idle switch and the icons.
 */
#include "Hotfix/UI/Common/RewardsDialog.h"

#include <string>
#include <utility>

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Icon/ItemIcon.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/Tweens.h"

namespace Hotfix {

const ViewBind<RewardsDialog> RewardsDialog::kBindings[4] = {
    {"SafeArea/rewards", &RewardsDialog::_rewards},
    {"SafeArea/btnClose", &RewardsDialog::_btnClose},
    {"SafeArea/tips", &RewardsDialog::_tips},
    {"SafeArea/box", &RewardsDialog::_box},
};

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

RewardsDialog::RewardsDialog() : AlertDialogView(kLayout) {}

RewardsDialog::~RewardsDialog() = default;

std::shared_ptr<RewardsDialog> RewardsDialog::ShowRewards(const std::vector<ItemData>& items, RewardType type) {
    auto dialog = std::make_shared<RewardsDialog>();
    AlertDialogView::Launch(dialog, engine::MakeArgs(items, type));  // a copy of the caller's list
    SoundManager::Instance().PlaySound("ui/reward_pop", false, false);
    return dialog;
}

void RewardsDialog::ParseComponent() { Bind(*this, kBindings); }

void RewardsDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { OnCloseClick(); });
    if (_box) _boxSpine = _box->GetComponent<engine::SkeletonAnimation>();
}

void RewardsDialog::Refresh(const engine::Args& arg) {
    if (const auto* items = engine::ArgPtr<std::vector<ItemData>>(arg, 0))
        _items = *items;
    else
        BaseLib::Logger::LogError("RewardsDialog.Refresh() => expected the list of items; the dialog shows none");
    // Without a type argument the value is Item, which skips the box animation and goes straight
    // to the icons.
    _rewardType = engine::ArgAt<RewardType>(arg, 1, RewardType::Item);
    engine::Fire(UpdateView());
}

void RewardsDialog::ClearIcons() {
    // Icons go back through ItemIcon::GiveBack rather than just being destroyed; clearing the
    // vector afterwards lets this run again harmlessly.
    for (std::unique_ptr<ItemIcon>& icon : _itemIcons) ItemIcon::GiveBack(icon);
    _itemIcons.clear();
}

engine::Task<> RewardsDialog::UpdateView() {
    // Taken before the first wait. The coroutine keeps this local token in its own frame, so it
    // can be tested even when the dialog no longer exists.
    std::weak_ptr<void> alive = Alive();
    ClearIcons();
    if (_btnClose) _btnClose->gameObject()->SetActive(false);
    SetActive(_tips, false);
    SetActive(_box, false);
    if (_rewardType == RewardType::SliverBox || _rewardType == RewardType::GoldBox) {
        // The prefix selects the animation set: GoldBox plays "jin_open" once and later loops
        // "jin_idle".
        const std::string prefix = _rewardType == RewardType::SliverBox ? "yin_" : "jin_";
        if (_boxSpine) {
            // The box is still hidden (its figure not woken): its data is loaded for the first request.
            if (!_boxSpine->Data() && !_boxSpine->SkeletonDataName().empty())
                _boxSpine->SetSkeletonData(engine::SkeletonData::Load(_boxSpine->SkeletonDataName()));
            _boxSpine->State()->SetAnimation(0, prefix + "open", false);
        }
        co_await engine::NextFrame();
        if (alive.expired()) co_return;
        SetActive(_box, true);
        co_await engine::Delay(kBoxIconDelay);
        if (alive.expired()) co_return;
        _hasClose = false;
        engine::Ref<engine::SkeletonAnimation> spine = _boxSpine;
        engine::Tweens::DelayedCall(
            kIdleDelay,
            [this, alive, spine, prefix] {
                // Never after the close, nor into a layout this showing no longer owns.
                if (alive.expired() || _hasClose || !spine) return;
                spine->State()->SetAnimation(0, prefix + "idle", true);
            },
            true)
            .SetTarget(this);
    }
    if (_rewards) BaseLib::UIExtensions::RemoveAllChildren(_rewards.Get(), false);
    // Creating an icon can suspend, and a Refresh in between replaces _items; looping over a local
    // copy keeps the iterators valid.
    const std::vector<ItemData> items = _items;
    for (const ItemData& item : items) {
        // Tested on every pass because the container may have gone while the previous icon was
        // being created.
        if (!_rewards) break;
        std::unique_ptr<ItemIcon> icon = co_await ItemIcon::Create(_rewards.Get());
        if (alive.expired()) {
            // This icon is not in _itemIcons yet, so ClearIcons could not return it; it has to be
            // given back here.
            ItemIcon::GiveBack(icon);
            co_return;
        }
        // One icon that could not be made is left out and the rest are still shown.
        if (!icon) continue;
        icon->Show(engine::MakeArgs(item.CId, item.Num));
        _itemIcons.push_back(std::move(icon));
    }
    // The close button and the tip stay hidden until this delay after the last icon, so the button
    // cannot cut the presentation short.
    co_await engine::Delay(kCloseDelay);
    if (alive.expired()) co_return;
    if (_btnClose) _btnClose->gameObject()->SetActive(true);
    SetActive(_tips, true);
}

void RewardsDialog::OnCloseClick() {
    _hasClose = true;
    CloseAlert();
}

void RewardsDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    engine::Tweens::Kill(this);  // the late idle switch
    ClearIcons();
    if (HeroModel* heroes = HeroModel::Existing(); heroes && heroes->IsInitialized()) heroes->CheckRed();
    // Only covered by a newer dialog: it flies when it is closed for good.
    if (m_flown || !IsClosed()) return;
    m_flown = true;
    if (ItemModel* items = ItemModel::Existing(); items && items->IsInitialized()) items->DispatchFly(_items);
}

}  // namespace Hotfix
