/*
 * Draws the stage rewards in a coroutine that can be overtaken at each load. Redraw replaces the
 * token in _drawing and hands UpdateView a weak reference to it; Hide drops the token. UpdateView
 * tests that reference after its waits, so an older run stops adding icons to a row that a newer
 * run has cleared and is filling.
 */
#include "Hotfix/UI/Home/Shop/StageShopView.h"

#include <string>

#include "BaseLib/ResLoader/ResourceManager.h"
#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "BaseLib/UI/UIExtensions.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Shop/Event/ShopEvent.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Icon/ItemIcon.h"
#include "Hotfix/Utils/DateHelper.h"

namespace Hotfix {

const ViewBind<StageShopView> StageShopView::kBindings[4] = {
    {"btnFree", &StageShopView::_btnFree},
    {"btnSaleOut", &StageShopView::_btnSaleOut},
    {"progress/progressBar", &StageShopView::_progressBar},
    {"rewards", &StageShopView::_rewards},
};

StageShopView::StageShopView() : UIBaseView(kLayout) {}

StageShopView::~StageShopView() = default;

void StageShopView::ParseComponent() { Bind(*this, kBindings); }

void StageShopView::ParseComponentExt() {
    ListenButton(_btnFree.Get(), [this] { OnClaimClick(); });
    ListenButton(_btnSaleOut.Get(), [] {});
}

std::vector<EventObserver> StageShopView::EventObservers() {
    return {EventObserver(&ShopModel::Instance(), ShopEvent::RedChange, EventListener(this, &StageShopView::RedChange))};
}

void StageShopView::Refresh(const engine::Args& arg) {
    (void)arg;
    Redraw();
}

void StageShopView::Hide(bool hideSubView) {
    // Dropping the token makes a redraw that is waiting for a load stop when it resumes.
    _drawing.reset();
    UIBaseView::Hide(hideSubView);
}

void StageShopView::Dispose() {
    // A second call returns here, so the icons are given back once.
    if (IsDisposed()) return;
    UIBaseView::Dispose();
    ClearIcons();
}

void StageShopView::RedChange(const BaseEvent&) {
    // Red-dot events that come within the day already drawn are ignored; only a changed server day
    // rebuilds the row.
    if (DateHelper::ServerDay() != _drawnDay) Redraw();
}

void StageShopView::Redraw() {
    // The old token's only strong reference is released here, which expires the weak one held by a
    // running redraw. The number stored in it has no meaning.
    _drawing = std::make_shared<int>(0);
    engine::Fire(UpdateView(_drawing));
}

void StageShopView::ClearIcons() {
    for (const auto& icon : _icons) {
        // Fetched before Dispose because the object is still needed afterwards, to hand it to the
        // pool.
        engine::GameObject* go = icon->DisplayObject();
        icon->Hide(true);
        icon->Dispose();
        if (go) BaseLib::ResourceManager::CollectObj(go, false);
    }
    _icons.clear();
    if (_rewards) BaseLib::UIExtensions::RemoveAllChildren(_rewards.Get(), true);
}

engine::Task<> StageShopView::UpdateView(std::weak_ptr<void> drawing) {
    ClearIcons();
    _drawnDay = DateHelper::ServerDay();
    const auto [n, list] = ShopModel::Instance().GetStageRewards();
    const auto size = static_cast<int32_t>(list.size());
    // With 4 rewards, n = 2 shows the claim button and n = 4 the all-claimed one. An empty list
    // gives 0 >= 0 and so counts as all claimed.
    ShowElement(_btnFree, n < size);
    ShowElement(_btnSaleOut, n >= size);
    if (_progressBar) _progressBar->SetFillAmount(static_cast<float>(n) * kFillPerClaim);
    // The icons' atlas first: an icon shown on a loaded atlas draws its frame at once, so the frame
    // set below is not overwritten by the icon's own later.
    co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite("Icon", "UI_cp_card1");
    // The token belongs to this view and dies with it, so this test must come before a member is
    // touched again.
    if (drawing.expired()) co_return;
    for (int32_t i = 0; i < size && _rewards; ++i) {
        std::unique_ptr<ItemIcon> icon = co_await ItemIcon::Create(_rewards.Get());
        if (!icon) continue;
        if (drawing.expired()) {
            // Overtaken or hidden: this redraw's icon goes back, the newer one fills the row.
            engine::GameObject* go = icon->DisplayObject();
            icon->Dispose();
            if (go) BaseLib::ResourceManager::CollectObj(go, false);
            co_return;
        }
        const ItemData& reward = list[static_cast<size_t>(i)];
        if (engine::GameObject* go = icon->DisplayObject()) go->SetName("reward" + std::to_string(i));  // one path per icon
        icon->Show(engine::MakeArgs(reward.CId, reward.Num));
        // With n = 2, icons 0 and 1 are marked, icon 2 glows and icon 3 has neither. These calls
        // follow Show because its refresh switches both marks off.
        icon->SetSelect(i < n);
        icon->SetGlow(i == n);
        icon->SetFrameQuality(FrameQuality(i));
        _icons.push_back(std::move(icon));
    }
}

void StageShopView::OnClaimClick() {
    if (!ShopModel::Instance().HasStageRewards()) return;
    AdsModel::Instance().ShowRewardAds(ItemModel::GetDescription(ItemModel::ItemPlacement::ShopStageRewards),
                                       [this, alive = Alive()] {
                                           // The claim goes through the model alone and does not
                                           // need this view; only the redraw does, hence the token
                                           // test. Redrawing after the claim lets the row read the
                                           // new count.
                                           ShopModel::Instance().ClaimStageRewards();
                                           if (!alive.expired()) Redraw();
                                       },
                                       {});
}

}  // namespace Hotfix
