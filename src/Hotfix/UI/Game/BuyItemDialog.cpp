/*
 * Sells one booster and uses it at once, paid for with gems or by watching a rewarded
 * advertisement. Refresh takes the item id, starts filling in the texts and puts a hold on the
 * current run, which Hide releases again. Both ways of paying add the booster through ItemModel
 * first and then meet in Bought, which closes the dialog, runs the use callback and reports the
 * purchase. The advertisement answers later, so its callback carries its own copy of the id and
 * checks that the dialog is still open before touching it.
 */
#include "Hotfix/UI/Game/BuyItemDialog.h"

#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Game/BoosterView.h"
#include "Hotfix/Utils/UIUtils.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

const ViewBind<BuyItemDialog> BuyItemDialog::kBindings[10] = {
    {"SafeArea/Content/frame/title/titleTxt", &BuyItemDialog::_titleTxt},
    {"SafeArea/Content/frame/btnClose", &BuyItemDialog::_btnClose},
    {"SafeArea/Content/item/icon", &BuyItemDialog::_icon},
    {"SafeArea/Content/item/itemNum", &BuyItemDialog::_itemNum},
    {"SafeArea/Content/item/desc", &BuyItemDialog::_desc},
    {"SafeArea/Content/btnAds", &BuyItemDialog::_btnAds},
    {"SafeArea/Content/btnDiamonds", &BuyItemDialog::_btnDiamonds},
    {"SafeArea/Content/diamond/diamond_icon", &BuyItemDialog::_diamond_icon},
    {"SafeArea/Content/diamond/diamond_num", &BuyItemDialog::_diamond_num},
    {"SafeArea/Content/adsTimes", &BuyItemDialog::_adsTimes},
};

namespace {

// Gives null both when the model does not exist and when it is not initialized yet, so callers
// need one test. UpdateView then shows 0 gems and leaves the gem button disabled.
ItemModel* Items() {
    ItemModel* items = ItemModel::Existing();
    return items && items->IsInitialized() ? items : nullptr;
}

}  // namespace

std::string BuyItemDialog::IconOf(int32_t itemId) {
    return itemId >= 11 && itemId <= 14 ? "TF_" + std::to_string(itemId - 10) : "";
}

void BuyItemDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnDiamonds.Get(), [this] { OnDiamondClick(); });
    ListenButton(_btnAds.Get(), [this] { OnAdsClick(); });
}

void BuyItemDialog::Refresh(const engine::Args& arg) {
    const int32_t* id = engine::ArgPtr<int32_t>(arg, 0);
    if (!id) BaseLib::Logger::LogError("BuyItemDialog.Refresh() => expected the booster's item id (int32)");
    _id = id ? *id : 0;
    engine::Fire(UpdateView());
    GameModel* run = GameModel::Existing();
    if (run && !run->Disposed()) {
        run->Hold(this);  // the battle stays still while the dialog is up, whoever else paused it
        m_paused = run;
    }
}

void BuyItemDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    // Only the run this dialog held lets go of its hold; a pause of another stays.
    GameModel* run = GameModel::Existing();
    // m_paused is null when nothing was held or a Hide has already run, so a repeated Hide
    // releases nothing.
    if (run && run == m_paused && !run->Disposed()) run->Release(this);
    m_paused = nullptr;
}

engine::Task<> BuyItemDialog::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    if (_adsTimes) _adsTimes->SetText("");
    const ItemDef* row = ItemConfig::Get(_id);
    if (_titleTxt) _titleTxt->SetText(row ? row->Name : "");
    co_await SpriteInto(_icon, "Icon", IconOf(_id), true, alive);
    // The icon load can outlast this showing, so the members are not touched again until this
    // check has passed.
    if (alive.expired()) co_return;
    if (_desc) _desc->SetText(row ? row->Description : "");
    ItemModel* items = Items();
    const int32_t gems = items ? items->GetItemNum(kGemItem) : 0;
    // The limit itself is enough: 50 gems enable the button, 49 do not.
    UIExtensions::SetEnable(_btnDiamonds.Get(), gems >= Cost);
    if (_diamond_num) _diamond_num->SetText(UIUtils::NormalizeInteger(gems));
}

void BuyItemDialog::OnDiamondClick() {
    ItemModel* items = Items();
    // Asked again at the press, because the button's state dates from the last UpdateView and the
    // gem count may have changed since.
    if (!items || !items->CheckItemEnough(kGemItem, Cost)) {
        TipWindow::AddTips(kNoGemsTip);
        return;
    }
    // Has to come before the spending: an id of 0, left by a Refresh without an argument, must not
    // cost gems.
    if (_id < 11 || _id > 14) return;  // nothing to buy
    // The booster is added after the gems were taken, so a refused payment gives nothing.
    if (!items->UseItem(ItemModel::ItemPlacement::BoosterBuy, kGemItem, Cost, true)) return;
    items->AddItem(ItemModel::ItemPlacement::BoosterBuy, _id, 1, true);
    Bought("item_diamond");
}

void BuyItemDialog::OnAdsClick() {
    // Copied for the callback, which grants this booster whatever _id holds by then.
    const int32_t id = _id;
    if (id < 11 || id > 14) return;
    std::weak_ptr<void> alive = Alive();
    std::weak_ptr<AlertDialogView> self = weak_from_this();
    AdsModel::Instance().ShowRewardAds(
        ItemModel::GetDescription(ItemModel::ItemPlacement::BoosterBuy), std::to_string(id),
        [self, alive, id] {
            // The player watched it: the booster is theirs even when the dialog has gone meanwhile.
            if (ItemModel* items = Items()) items->AddItem(ItemModel::ItemPlacement::BoosterBuy, id, 1, true);
            auto dialog = std::static_pointer_cast<BuyItemDialog>(self.lock());
            // A dialog already on its way out must not go through Bought, which would close it
            // again and use the booster.
            if (!dialog || alive.expired() || dialog->IsClosing() || dialog->IsClosed()) return;
            dialog->Bought("item_ad");
        },
        nullptr);
}

void BuyItemDialog::Bought(const char* way) {
    const int32_t id = _id;
    std::function<void(int32_t)> use = m_useBooster;  // the close may end this dialog's showing
    DialogOut();
    // Used while the run is still held by this dialog; it goes on when the dialog has closed.
    if (use) use(id);
    BoosterView::ReportSkillBuy(id, way);
}

}  // namespace Hotfix
