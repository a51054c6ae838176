/*
 * Lets the player choose boosters for the coming battle and get more of either one. A tap toggles
 * a booster, with the choice stored in GameModel and mirrored by its select object; with none in
 * stock the tap opens the detail panel instead. That one panel serves both boosters through
 * _detailId, and its gem and advertisement buttons each add one piece to the stock and finish in
 * Bought.
 */
#include "Hotfix/UI/Home/Main/BoosterItemView.h"

#include <string>

#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"

namespace Hotfix {

namespace {
using Placement = ItemModel::ItemPlacement;
}

const ViewBind<BoosterItemView> BoosterItemView::kBindings[19] = {
    {"btnDoor", &BoosterItemView::_btnDoor},
    {"btnDoor/doorBox", &BoosterItemView::_doorBox},
    {"btnDoor/doorSelect", &BoosterItemView::_doorSelect},
    {"btnDoor/btnDoorInfo", &BoosterItemView::_btnDoorInfo},
    {"btnDoor/doorGreen", &BoosterItemView::_doorGreen},
    {"btnDoor/doorNum", &BoosterItemView::_doorNum},
    {"btnCd", &BoosterItemView::_btnCd},
    {"btnCd/cdBox", &BoosterItemView::_cdBox},
    {"btnCd/cdSelect", &BoosterItemView::_cdSelect},
    {"btnCd/btnCdInfo", &BoosterItemView::_btnCdInfo},
    {"btnCd/cdGreen", &BoosterItemView::_cdGreen},
    {"btnCd/cdNum", &BoosterItemView::_cdNum},
    {"boosterDetail", &BoosterItemView::_boosterDetail},
    {"boosterDetail/name", &BoosterItemView::_name},
    {"boosterDetail/desc", &BoosterItemView::_desc},
    {"boosterDetail/btnAds", &BoosterItemView::_btnAds},
    {"boosterDetail/btnCoin", &BoosterItemView::_btnCoin},
    {"boosterDetail/btnCoin/cost", &BoosterItemView::_cost},
    {"boosterDetail/btnClose", &BoosterItemView::_btnClose},
};

void BoosterItemView::ParseComponent() { Bind(*this, kBindings); }

void BoosterItemView::ParseComponentExt() {
    ListenButton(_btnDoor.Get(), [this] { OnDoorClick(); });
    ListenButton(_btnCd.Get(), [this] { OnCdClick(); });
    ListenButton(_btnClose.Get(), [this] { HideDetailView(); });
    ListenButton(_btnDoorInfo.Get(), [this] { ShowBoosterDetail(kDoorItem); });
    ListenButton(_btnCdInfo.Get(), [this] { ShowBoosterDetail(kCdItem); });
    ListenButton(_btnCoin.Get(), [this] { OnCoinClick(); });
    ListenButton(_btnAds.Get(), [this] { OnAdsClick(); });
}

void BoosterItemView::Refresh(const engine::Args& arg) {
    (void)arg;
    UpdateView();
}

// The full reset for a new showing. It is not meant for use after a purchase, where it would drop
// a choice already made on the other booster; Bought calls UpdateItems for that.
void BoosterItemView::UpdateView() {
    HideDetailView();
    UpdateItems();
    ShowElement(_doorSelect, false);
    ShowElement(_cdSelect, false);
    ShowElement(_doorBox, true);
    ShowElement(_cdBox, true);
    // The toggles start as not chosen; a choice left by an earlier dialog closed without playing
    // would otherwise be spent by the next battle unseen.
    if (GameModel* run = GameModel::Existing()) {
        run->RemoveBoosterItem(kDoorItem);
        run->RemoveBoosterItem(kCdItem);
    }
}

// Redraws the stock and the price colour, red when the gems fall short, and leaves the toggles
// alone.
void BoosterItemView::UpdateItems() {
    ItemModel& items = ItemModel::Instance();
    const int32_t door = items.GetItemNum(kDoorItem);
    if (_doorNum) _doorNum->SetText(std::to_string(door));
    ShowElement(_doorGreen, door > 0);
    const int32_t cd = items.GetItemNum(kCdItem);
    if (_cdNum) _cdNum->SetText(std::to_string(cd));
    ShowElement(_cdGreen, cd > 0);
    if (_cost)
        _cost->SetColor(items.CheckItemEnough(ItemID::Diamond, Cost) ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
}

void BoosterItemView::OnDoorClick() { OnToggle(kDoorItem, _doorSelect, _doorBox); }

void BoosterItemView::OnCdClick() { OnToggle(kCdItem, _cdSelect, _cdBox); }

// The active state of the select object is the toggle's state, and box is shown whenever select is
// not. Both must change together with the GameModel entry, or the screen and the battle would
// disagree on what was chosen.
void BoosterItemView::OnToggle(int32_t id, const engine::Ref<engine::GameObject>& select,
                               const engine::Ref<engine::GameObject>& box) {
    // Comes before the stock test, so a chosen booster can be put back whatever the stock is.
    if (select && select->ActiveSelf()) {
        ShowElement(select, false);
        ShowElement(box, true);
        GameModel::Instance().RemoveBoosterItem(id);
        return;
    }
    // Asks for one piece but takes none, so switching a booster on and off costs nothing.
    if (!ItemModel::Instance().CheckItemEnough(id, 1)) {
        ShowBoosterDetail(id);
        return;
    }
    ShowElement(select, true);
    ShowElement(box, false);
    GameModel::Instance().AddBoosterItem(id);
}

// The id kept here decides what both purchase buttons grant, so the panel must be opened through
// this method. An id without a config row clears the texts, so those of the booster shown before
// do not linger.
void BoosterItemView::ShowBoosterDetail(int32_t id) {
    _detailId = id;
    ShowElement(_boosterDetail, true);
    const ItemDef* def = ItemConfig::Get(id);
    if (_name) _name->SetText(def ? def->Name : "");
    if (_desc) _desc->SetText(def ? def->Description : "");
}

void BoosterItemView::HideDetailView() { ShowElement(_boosterDetail, false); }

void BoosterItemView::OnCoinClick() {
    ItemModel& items = ItemModel::Instance();
    if (!items.CheckItemEnough(ItemID::Diamond, Cost)) {
        TipWindow::AddTips(kNoGemsTip);
        return;
    }
    // The spend must succeed before the grant; the other way round, a refusal would leave the
    // player with a free booster.
    if (!items.UseItem(Placement::StartBooster, ItemID::Diamond, Cost, true)) return;
    items.AddItem(Placement::StartBooster, _detailId, 1, true);
    Bought();
}

void BoosterItemView::OnAdsClick() {
    // Copied at the tap because _detailId changes when the other booster's details are opened. An
    // advertisement started for kDoorItem still grants that one if the panel shows kCdItem by the
    // time it ends.
    const int32_t id = _detailId;
    AdsModel::Instance().ShowRewardAds(
        ItemModel::GetDescription(Placement::StartBooster),
        [this, id, alive = Alive(), life = DisposeToken()] {
            // The watch is paid for even when the dialog has gone meanwhile.
            ItemModel::Instance().AddItem(Placement::StartBooster, id, 1, true);
            // Bought works on the view's own elements, so it runs only while both tokens are live;
            // the grant above needs neither.
            if (!alive.expired() && !life.expired()) Bought();
        },
        {});
}

// The common end of both purchases. The new piece is not chosen by itself: with the stock gone
// from 0 to 1, the next tap on the booster passes the stock test in OnToggle and selects it.
void BoosterItemView::Bought() {
    HideDetailView();
    UpdateItems();
}

}  // namespace Hotfix
