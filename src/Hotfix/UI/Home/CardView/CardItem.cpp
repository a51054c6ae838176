/*
 * Draws one cell that serves either as a card in the grid or as a slot in the formation row, and
 * handles its taps. Refresh stores the mode, index and id; UpdateView hides the optional parts and
 * then chooses between a grid card, an unlocked slot and a locked slot. The first two go on to
 * ShowItemCard, a coroutine that fills in texts and loads pictures. Model events lead back to
 * UpdateView when they concern this cell, while taps go to the card model, the advertisements or
 * the detail dialog.
 */
#include "Hotfix/UI/Home/CardView/CardItem.h"

#include <algorithm>
#include <string>

#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/ShakeEffect.h"
#include "Hotfix/Config/CardConfig.h"
#include "Hotfix/Config/CardFormatConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Card/Event/CardEvent.h"
#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Event/ItemEvent.h"
#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/LocalData/Data/CardLevel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Home/CardView/CardDetailDialog.h"

namespace Hotfix {

namespace {
// Values of a format row's UnLockType that select which unlock button a locked slot offers.
constexpr int32_t kAdsSlot = 2;
constexpr int32_t kGemSlot = 3;
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};
}  // namespace

// The unlock, lock, format and empty nodes are alternative faces of the same cell; UpdateView and
// ShowItemCard decide which one shows.
const ViewBind<CardItem> CardItem::kBindings[28] = {
    {"unlock", &CardItem::_unlock},
    {"unlock/select1", &CardItem::_select1},
    {"unlock/frame", &CardItem::_frame},
    {"unlock/frame/corner1", &CardItem::_corner1},
    {"unlock/frame/corner2", &CardItem::_corner2},
    {"unlock/icon", &CardItem::_icon},
    {"unlock/level/progress/progressBar", &CardItem::_progressBar},
    {"unlock/level/progress/progressTxt", &CardItem::_progressTxt},
    {"unlock/level/levelSp", &CardItem::_levelSp},
    {"unlock/level/levelTxt", &CardItem::_levelTxt},
    {"unlock/spLvUp", &CardItem::_spLvUp},
    {"unlock/mask", &CardItem::_mask},
    {"unlock/select2", &CardItem::_select2},
    {"lock", &CardItem::_lock},
    {"lock/locking", &CardItem::_locking},
    {"lock/locking/btnAdsUnlock", &CardItem::_btnAdsUnlock},
    {"lock/locking/btnAdsUnlock/adsNum", &CardItem::_adsNum},
    {"lock/locking/btnDiamondUnlock", &CardItem::_btnDiamondUnlock},
    {"lock/locking/btnDiamondUnlock/diamondNum", &CardItem::_diamondNum},
    {"lock/toLock", &CardItem::_toLock},
    {"format", &CardItem::_format},
    {"format/quality", &CardItem::_quality},
    {"format/formatSp", &CardItem::_formatSp},
    {"format/formatLv", &CardItem::_formatLv},
    {"format/replace", &CardItem::_replace},
    {"empty", &CardItem::_empty},
    {"red", &CardItem::_red},
    {"new", &CardItem::_new},
};

float CardItem::ProgressFill(int32_t have, int32_t cost) {
    // No cost to pay: the bar is full rather than a division by zero.
    if (cost <= 0) return 1.0f;
    // The casts matter, since integer division would give 0 for 3 of 10 instead of 0.3. A surplus
    // such as 12 of 10 is held at 1.
    return std::clamp(static_cast<float>(have) / static_cast<float>(cost), 0.0f, 1.0f);
}

void CardItem::ParseComponent() { Bind(*this, kBindings); }

void CardItem::ParseComponentExt() {
    ListenButton(_btnAdsUnlock.Get(), [this] { ClickAdsUnLock(); });
    ListenButton(_btnDiamondUnlock.Get(), [this] { ClickDiamondUnLock(); });
    // The grid face and the slot face share one handler, which tells them apart by _isFormat.
    ListenButton(_unlock.Get(), [this] { ClickItem(); });
    ListenButton(_format.Get(), [this] { ClickItem(); });
    // The shake component is optional; UpdateView tests the reference before using it.
    if (_format) _shakeEffect = engine::Ref<BaseLib::ShakeEffect>(_format->gameObject()->GetComponent<BaseLib::ShakeEffect>());
}

std::vector<EventObserver> CardItem::EventObservers() {
    return {EventObserver(&CardModel::Instance(), CardEvent::FormatCardUpdate, EventListener(this, &CardItem::FormatCardUpdate)),
            EventObserver(&CardModel::Instance(), CardEvent::CardNumChange, EventListener(this, &CardItem::CardNumChange)),
            EventObserver(&ItemModel::Instance(), ItemEvent::ItemChange, EventListener(this, &CardItem::ItemChange))};
}

void CardItem::Refresh(const engine::Args& arg) {
    // The three arguments are read by position and type, and nothing is stored unless all are
    // present, so a bad call cannot leave a mix of old and new values.
    const bool* isFormat = engine::ArgPtr<bool>(arg, 0);
    const int32_t* idx = engine::ArgPtr<int32_t>(arg, 1);
    const int32_t* id = engine::ArgPtr<int32_t>(arg, 2);
    if (!isFormat || !idx || !id) {
        BaseLib::Logger::LogError("CardItem.Refresh() => expected (bool isFormat, int32 index, int32 id); the cell stays as it was");
        return;
    }
    _isFormat = *isFormat;
    _idx = *idx;
    _id = *id;
    UpdateView();
}

// In the grid _id is the card itself, but in a slot it is the format table's row id, so the slot's
// card has to be looked up by index. A slot still locked gives -1: with 3 unlocked, indexes 0 to 2
// are looked up and 3 is not.
int32_t CardItem::GetCardId() const {
    if (!_isFormat) return _id;
    const CardModel& cards = CardModel::Instance();
    return _idx < cards.GetFormatUnLockNum() ? cards.GetFormatId(_idx) : -1;
}

void CardItem::UpdateView() {
    // A cell is redrawn in place, so parts shown for its previous state are hidden before the new
    // state turns on its own.
    for (const engine::Ref<engine::GameObject>* go : {&_lock, &_empty, &_replace, &_red, &_spLvUp, &_new, &_mask})
        ShowElement(*go, false);
    ShowElement(_unlock, false);
    ShowElement(_format, false);
    if (!_isFormat) {
        engine::Fire(ShowItemCard(_id, false));
        return;
    }
    CardModel& cards = CardModel::Instance();
    // Slots unlock in order. With 3 unlocked, indexes 0 to 2 show a card or the empty face, index
    // 3 offers its unlock button, and index 4 onwards shows only the locked face.
    const int32_t unlocked = cards.GetFormatUnLockNum();
    if (_idx < unlocked) {
        engine::Fire(ShowItemCard(cards.GetFormatId(_idx), true));
        const bool waiting = cards.IsWaitReplace();
        ShowElement(_replace, waiting);
        // Stopping matters as much as starting: the same cell is redrawn when the replace mode
        // ends and would otherwise go on shaking.
        if (_shakeEffect) {
            if (waiting)
                _shakeEffect->StartShaking();
            else
                _shakeEffect->StopShaking();
        }
        return;
    }
    ShowElement(_lock, true);
    const bool next = _idx == unlocked;
    ShowElement(_locking, next);
    ShowElement(_toLock, !next);
    if (!next) return;
    const CardFormatDef* row = CardFormatConfig::Get(_id);
    // A missing row gives type 0, which matches neither button, so both are hidden before the
    // early return.
    const int32_t type = row ? row->UnLockType : 0;
    ShowElement(_btnAdsUnlock, type == kAdsSlot);
    ShowElement(_btnDiamondUnlock, type == kGemSlot);
    if (!row) return;
    if (_diamondNum) {
        _diamondNum->SetText(std::to_string(row->Cost));
        // The price turns red when the player holds fewer diamonds than the slot costs.
        _diamondNum->SetColor(ItemModel::Instance().CheckItemEnough(ItemID::Diamond, row->Cost) ? kWhite : kRed);
    }
    // Cost is a number of advertisements here: one watched out of three reads "1/3".
    if (_adsNum) _adsNum->SetText(std::to_string(cards.GetAdsUnLockNum()) + "/" + std::to_string(row->Cost));
}

// Relies on UpdateView having hidden both faces and the markers, as it mostly switches parts on.
// Level, markers and quality are set before the first picture load; the shard count and corners
// follow the loads.
engine::Task<> CardItem::ShowItemCard(int32_t cardId, bool isFormat) {
    const std::weak_ptr<void> alive = Alive();
    CardModel& cards = CardModel::Instance();
    const bool inFormat = cards.IsCardInFormat(cardId);
    ShowElement(_select1, inFormat);
    ShowElement(_select2, inFormat);
    const CardLevel* level = cards.GetCardLevel(cardId);
    // No level means the card is not owned. In a slot that is an empty place, with the red dot if
    // GetEmptyCardNum is above zero, and drawing ends. In the grid the card is masked and still
    // drawn, at level 0.
    if (!level) {
        if (isFormat) {
            ShowElement(_empty, true);
            ShowElement(_red, cards.GetEmptyCardNum() > 0);
            co_return;
        }
        ShowElement(_mask, true);
    }
    const int32_t lv = level ? level->lv : 0;
    ShowElement(_new, cards.CheckNew(cardId));
    ShowElement(_unlock, !isFormat);
    ShowElement(_format, isFormat);
    if (_levelTxt) _levelTxt->SetText(std::to_string(lv));
    if (_formatLv) _formatLv->SetText(level ? "Lv." + std::to_string(lv) : "");
    const CardDef* def = CardConfig::Get(cardId);
    if (!def) {
        BaseLib::Logger::LogError("CardItem.ShowItemCard() => card " + std::to_string(cardId) + " is not in the card table");
        co_return;
    }
    const int32_t quality = def->Quality;
    if (engine::RectTransform* marks = _quality.Get())
        for (int i = 0; i < marks->ChildCount(); ++i) {
            // The marks are told apart by object name: for quality 2 only the child named "2" is
            // active.
            engine::GameObject* mark = marks->GetChild(i)->gameObject();
            mark->SetActive(mark->Name() == std::to_string(quality));
        }
    if (!co_await SpriteInto(_frame, "Icon", "UI_cp_card" + std::to_string(quality), false, alive)) co_return;
    const ItemDef* item = ItemConfig::Get(cardId);
    const std::string icon = item ? item->Icon : "";
    if (!co_await SpriteInto(_icon, "Icon", icon, true, alive)) co_return;
    if (!co_await SpriteInto(_formatSp, "Icon", icon, true, alive)) co_return;
    // The redraw may have been overtaken meanwhile; the counts are read now.
    const int32_t cost = cards.GetLevelUpCost(cardId);
    const int32_t have = ItemModel::Instance().GetItemNum(cardId);
    if (_progressTxt) _progressTxt->SetText(std::to_string(have) + "/" + std::to_string(cost));
    if (_progressBar) _progressBar->SetFillAmount(ProgressFill(have, cost));
    // Holding exactly the cost is enough, so 10 of 10 shows the mark.
    ShowElement(_spLvUp, have >= cost);
    if (!co_await SpriteInto(_levelSp, "Card", "UI_cp_level" + std::to_string(quality), false, alive)) co_return;
    // A card without a corner list counts as having none, which hides both images; entries past
    // the second are not drawn.
    const size_t corners = def->Corner ? def->Corner->size() : 0;
    ShowElement(_corner1, corners >= 1);
    ShowElement(_corner2, corners >= 2);
    if (corners >= 1 && !co_await SpriteInto(_corner1, "Card", (*def->Corner)[0], false, alive)) co_return;
    if (corners >= 2) co_await SpriteInto(_corner2, "Card", (*def->Corner)[1], false, alive);
}

void CardItem::FormatCardUpdate(const BaseEvent& e) {
    const int32_t* value = e.Payload<int32_t>();
    // A payload of -1 redraws every cell. Otherwise the cell with that id and the one with the
    // next id respond, so 2 reaches ids 2 and 3: unlocking one slot also changes what the
    // following slot offers.
    if (value && (*value == -1 || *value == _id || *value == _id - 1)) UpdateView();
}

void CardItem::CardNumChange(const BaseEvent& e) {
    const int32_t* id = e.Payload<int32_t>();
    // Compared through GetCardId because a slot's own _id is a table row, not a card.
    if (id && *id == GetCardId()) UpdateView();
}

void CardItem::ItemChange(const BaseEvent& e) {
    const ItemData* item = e.Payload<ItemData>();
    // Shards are items stored under the card's id, so a change in their number redraws the
    // matching cell.
    if (item && item->CId == GetCardId()) UpdateView();
}

void CardItem::ClickItem() {
    CardModel& cards = CardModel::Instance();
    // While a replacement is pending, a tap on a slot picks the place for the waiting card and
    // opens no dialog.
    if (_isFormat && cards.IsWaitReplace()) {
        cards.ReplaceFormatCard(_idx);
        SoundManager::Instance().PlaySound(kEquipSound, false, false);
        return;
    }
    // Any other tap drops the pending replacement before the details open.
    cards.SetWaitingReplace(-1);
    CardDetailDialog::Open(GetCardId());
}

void CardItem::ClickAdsUnLock() {
    // Copied so that the callback does not depend on the cell still existing.
    const int32_t rowId = _id;
    // A watched advertisement is counted towards its slot even when the card screen has gone.
    AdsModel::Instance().ShowRewardAds(kUnlockAdsTag, [rowId] { CardModel::Instance().AddFormatAdsNum(rowId); }, {});
}

// Passes the table row id, not the slot index; the button shows only on the next slot to unlock,
// and only for the diamond type.
void CardItem::ClickDiamondUnLock() { CardModel::Instance().UnLockFormatByDiamond(_id); }

}  // namespace Hotfix
