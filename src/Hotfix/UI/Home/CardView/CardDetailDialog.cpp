/*
 * Draws one card's details and carries out the actions its buttons offer. Refresh stores the card
 * id and starts UpdateView, a coroutine that loads pictures in steps and fills in the texts and
 * buttons between them from the card table, the card model and the item counts. The click handlers
 * change the card model, and its CardNumChange event starts UpdateView again. Since a redraw can
 * be suspended while the dialog closes or another redraw begins, UpdateView carries a liveness
 * token and its own copy of the id.
 */
#include "Hotfix/UI/Home/CardView/CardDetailDialog.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Game/Common/BattleUtil.h"
#include "Hotfix/Config/CardConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Card/Event/CardEvent.h"
#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/LocalData/Data/CardLevel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Home/CardView/CardItem.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Animation/SkeletonAnimation.h"

namespace Hotfix {

using Game::AttributeType;

// Each row ties a node path to the field that receives it. The array size is repeated in the
// header, so a new row needs both raised.
const ViewBind<CardDetailDialog> CardDetailDialog::kBindings[23] = {
    {"SafeArea/Content/unlock/frame", &CardDetailDialog::_frame},
    {"SafeArea/Content/unlock/icon", &CardDetailDialog::_icon},
    {"SafeArea/Content/unlock/level/progress/progressBar", &CardDetailDialog::_progressBar},
    {"SafeArea/Content/unlock/level/progressTxt", &CardDetailDialog::_progressTxt},
    {"SafeArea/Content/unlock/level/spLvUp", &CardDetailDialog::_spLvUp},
    {"SafeArea/Content/unlock/level/levelSp", &CardDetailDialog::_levelSp},
    {"SafeArea/Content/unlock/level/levelTxt", &CardDetailDialog::_levelTxt},
    {"SafeArea/Content/unlock/corner1", &CardDetailDialog::_corner1},
    {"SafeArea/Content/unlock/corner2", &CardDetailDialog::_corner2},
    {"SafeArea/Content/level_up", &CardDetailDialog::_level_up},
    {"SafeArea/Content/btnClose", &CardDetailDialog::_btnClose},
    {"SafeArea/Content/name", &CardDetailDialog::_name},
    {"SafeArea/Content/quality", &CardDetailDialog::_quality},
    {"SafeArea/Content/descNode/desc", &CardDetailDialog::_desc},
    {"SafeArea/Content/attrNode/attrTxt", &CardDetailDialog::_attrTxt},
    {"SafeArea/Content/btnLevelUp", &CardDetailDialog::_btnLevelUp},
    {"SafeArea/Content/btnFormat", &CardDetailDialog::_btnFormat},
    {"SafeArea/Content/btnFormat/formatStatus", &CardDetailDialog::_formatStatus},
    {"SafeArea/Content/btnClaim", &CardDetailDialog::_btnClaim},
    {"SafeArea/Content/btnClaim/claimIcon", &CardDetailDialog::_claimIcon},
    {"SafeArea/Content/btnClaim/claimTips", &CardDetailDialog::_claimTips},
    {"SafeArea/Content/adTimes", &CardDetailDialog::_adTimes},
    {"SafeArea/Content/lockTips", &CardDetailDialog::_lockTips},
};

void CardDetailDialog::Open(int32_t cardId) { AlertDialogView::Launch(std::make_shared<CardDetailDialog>(), engine::MakeArgs(cardId)); }

std::string CardDetailDialog::GetQualityLabel(int32_t quality) {
    switch (quality) {
        case 0: return "<color=green>Common</color>";
        case 1: return "<color=#00CCFF>Rare</color>";
        case 2: return "<color=#FF66FF>Epic</color>";
        case 3: return "<color=#FFCC00>Legendary</color>";
        default: return "";
    }
}

std::string CardDetailDialog::GetQualityName(int32_t quality) {
    switch (quality) {
        case 0: return "<color=green>Common Pet</color>";
        case 1: return "<color=#15cfec>Rare Pet</color>";
        case 2: return "<color=#ec64ef>Epic Pet</color>";
        case 3: return "<color=#ffd400>Legendary Pet</color>";
        default: return "";
    }
}

// AttributeChangeTips uses these names too, so a change here shows in both views. An unlisted type
// still yields a visible placeholder rather than an empty name.
std::string CardDetailDialog::GetAttributeName(AttributeType type) {
    switch (type) {
        case AttributeType::AttackRate: return "Attack";
        case AttributeType::AttackSpeedRate: return "Attack Speed";
        case AttributeType::HpRate: return "Tower HP";
        case AttributeType::CriticalRate: return "CRIT Rate";
        case AttributeType::CriticalDamage: return "CRIT DMG";
        case AttributeType::CoinRate: return "Clear Gold";
        case AttributeType::BulletTimeRate: return "Bullet Duration";
        default: return "未识别";
    }
}

std::string CardDetailDialog::GetPercent(float value) {
    // Rounding to whole tenths of a percent comes first: 0.1234 becomes 123, then 12.3. A tiny
    // fall such as -0.0004 rounds to negative zero, which the next line replaces with plain zero.
    const double tenths = std::nearbyint(value * 1000.0f) / 10.0;
    return fmt::format("{}%", tenths == 0.0 ? 0.0 : tenths);  // never "-0%"
}

void CardDetailDialog::ParseComponent() { Bind(*this, kBindings); }

// Needs the fields that ParseComponent binds. The button states set here hold until UpdateView has
// its first pictures and knows whether the card is owned.
void CardDetailDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnLevelUp.Get(), [this] { ClickLevelUp(); });
    ListenButton(_btnFormat.Get(), [this] { ClickFormat(); });
    ListenButton(_btnClaim.Get(), [this] { OnClaimClipClick(); });
    ShowElement(_btnLevelUp, true);
    ShowElement(_btnClaim, false);
    ShowElement(_adTimes, false);
}

std::vector<EventObserver> CardDetailDialog::EventObservers() {
    // The handler ignores the event's payload, so a change to another card redraws this dialog as
    // well.
    return {EventObserver(&CardModel::Instance(), CardEvent::CardNumChange, EventListener(this, &CardDetailDialog::CardNumChange))};
}

void CardDetailDialog::Refresh(const engine::Args& arg) {
    const int32_t* id = engine::ArgPtr<int32_t>(arg, 0);
    if (!id) {
        BaseLib::Logger::LogError("CardDetailDialog.Refresh() => expected a card id (int32); the dialog shows nothing");
        return;
    }
    // UpdateView reads the id from this field, so it has to be stored before the coroutine starts.
    _id = *id;
    engine::Fire(UpdateView());
}

engine::Task<> CardDetailDialog::UpdateView() {
    // Taken before the first suspension, while the dialog surely exists. Each picture load
    // receives it, and a false result ends the redraw before another member is touched.
    const std::weak_ptr<void> alive = Alive();
    const CardDef* def = CardConfig::Get(_id);
    if (!def) {
        BaseLib::Logger::LogError("CardDetailDialog.UpdateView() => card " + std::to_string(_id) + " is not in the card table");
        co_return;
    }
    const int32_t id = _id;
    // The card id doubles as an item id: the item row supplies the picture and the item count is
    // the number of shards held. Without an item row the icon name is empty.
    const ItemDef* item = ItemConfig::Get(id);
    const std::string icon = item ? item->Icon : "";
    if (!co_await SpriteInto(_frame, "Icon", "UI_cp_card" + std::to_string(def->Quality), false, alive)) co_return;
    if (!co_await SpriteInto(_icon, "Icon", icon, true, alive)) co_return;
    if (!co_await SpriteInto(_claimIcon, "Icon", icon, true, alive)) co_return;
    if (id != _id) co_return;  // a later redraw of another card has taken over

    CardModel& cards = CardModel::Instance();
    // Read after the loads above, so the redraw shows the current level; the pointer is not used
    // past the next suspension.
    const CardLevel* level = cards.GetCardLevel(id);
    const bool owned = level != nullptr;
    ShowElement(_lockTips, !owned);
    ShowElement(_btnLevelUp, owned);
    ShowElement(_btnFormat, owned);
    // Provisional for an owned card: the block further down decides between the claim and level-up
    // buttons.
    ShowElement(_btnClaim, owned);
    ShowElement(_adTimes, owned);
    if (_levelTxt) _levelTxt->SetText(owned ? std::to_string(level->lv) : "0");
    const int32_t cost = cards.GetLevelUpCost(id);
    const int32_t have = ItemModel::Instance().GetItemNum(id);
    if (_progressTxt) _progressTxt->SetText(std::to_string(have) + "/" + std::to_string(cost));
    if (_progressBar) _progressBar->SetFillAmount(CardItem::ProgressFill(have, cost));
    if (_quality) _quality->SetText(GetQualityLabel(def->Quality));
    if (_name) _name->SetText(def->Name);
    if (_desc) _desc->SetText(def->Desc);
    if (_btnLevelUp) UIExtensions::SetGray(_btnLevelUp->gameObject(), have < cost);
    ShowElement(_spLvUp, have >= cost);
    if (_formatStatus) _formatStatus->SetText(cards.IsCardInFormat(id) ? "Recall" : "Deploy");
    std::string lines;
    // Level 1 has no growth yet, hence lv - 1. With First 0.1, Grow 0.05 and level 3, the value is
    // 0.1 + 0.05 x 2 = 0.2, shown as 20 percent with 5 percent growth beside it. A card not owned
    // shows its level 1 values.
    const int32_t steps = owned ? level->lv - 1 : 0;
    if (def->Attr)
        for (const CardDef::AttrClass& a : *def->Attr)
            lines += "+" + GetPercent(a.First + a.Grow * static_cast<float>(steps)) + "<color=green>(+" + GetPercent(a.Grow) +
                     ")</color>" + GetAttributeName(Game::BattleUtil::GetAttributeType(a.Type)) + "\n";
    if (_attrTxt) _attrTxt->SetText(lines);

    if (owned) {
        const int32_t left = cards.GetAdsClipRemTimes(def->Quality);
        // The claim button takes the level-up button's place only when shards are short and claims
        // remain. With 3 of 10 shards and 2 claims left it is offered; with 0 left, or with 10
        // shards, the level-up button stays.
        const bool offer = have < cost && left > 0;
        ShowElement(_btnLevelUp, !offer);
        ShowElement(_btnClaim, offer);
        ShowElement(_adTimes, offer);
        if (offer) {
            if (_adTimes) _adTimes->SetText(GetQualityName(def->Quality) + "Collect: <color=green>" + std::to_string(left) + "</color>");
            if (_claimTips) _claimTips->SetText("x" + std::to_string(def->AdFragNum));
        }
    }
    // Puts away the effect that ClickLevelUp shows after a successful level-up.
    ShowElement(_level_up, false);
    if (!co_await SpriteInto(_levelSp, "Card", "UI_cp_level" + std::to_string(def->Quality), false, alive)) co_return;
    // Corner may be null, and no more than its first two entries are drawn. The images are shown
    // or hidden first, so a card with fewer corners does not keep those of an earlier draw.
    const size_t corners = def->Corner ? def->Corner->size() : 0;
    ShowElement(_corner1, corners >= 1);
    ShowElement(_corner2, corners >= 2);
    if (corners >= 1 && !co_await SpriteInto(_corner1, "Card", (*def->Corner)[0], false, alive)) co_return;
    if (corners >= 2) co_await SpriteInto(_corner2, "Card", (*def->Corner)[1], false, alive);
}

void CardDetailDialog::ClickLevelUp() {
    // The model decides whether the level-up goes through; a refusal leaves the effect untouched.
    if (!CardModel::Instance().DoLevelUp(_id)) return;
    ShowElement(_level_up, true);
    if (!_level_up) return;
    if (auto* effect = _level_up->GetComponentInChildren<engine::SkeletonAnimation>()) {
        // Clearing the tracks lets a second level-up play the clip from its start, once and
        // without looping.
        effect->State()->ClearTracks();
        if (effect->HasAnimation(kLevelUpClip)) effect->State()->SetAnimation(0, kLevelUpClip, false);
    }
}

void CardDetailDialog::ClickFormat() {
    CardModel::Instance().ChangeFormatStatus(_id);
    // The dialog closes whatever the model did with the request, so no redraw of the button text
    // is needed here.
    DialogOut();
}

void CardDetailDialog::OnClaimClipClick() {
    // Copied because the callback runs after the advertisement, when the dialog may be gone; the
    // claim must still go to the card that was tapped.
    const int32_t id = _id;
    AdsModel::Instance().ShowRewardAds(
        ItemModel::GetDescription(ItemModel::ItemPlacement::AdsClaimCardClip),
        [this, id, alive = Alive()] {
            CardModel& cards = CardModel::Instance();
            const CardDef* def = CardConfig::Get(id);
            // The day's count is tested again: two claims started together must not both pass it.
            if (!def || cards.GetAdsClipRemTimes(def->Quality) <= 0) {
                TipWindow::AddTips("No attempts left");
                return;
            }
            cards.ClaimAdsClip(id);
            // Only the redraw needs the dialog; the claim above has already been made without it.
            if (!alive.expired()) engine::Fire(UpdateView());
        },
        {});
}

}  // namespace Hotfix
