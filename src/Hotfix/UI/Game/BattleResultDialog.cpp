/*
 * Fills the result screen in one coroutine: UpdateView hides both buttons, may wait for the racing
 * widget, settles the run into _items, draws the counters and then shows the buttons. _items is
 * the shared record: the grant fills it, the counters read it, the multiplied claim raises its
 * gold in place, and the flight after closing takes a copy. One-way flags guard the grant, the
 * multiplying, the leaving, the flight and the sound, so a repeated Refresh or tap repeats none of
 * them. Both buttons end in Back.
 */
#include "Hotfix/UI/Game/BattleResultDialog.h"

#include <cmath>
#include <memory>
#include <utility>

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Game/Data/AttributeType.h"
#include "Hotfix/Config/Def/ChapterDef.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/UI/Game/SlotsView.h"
#include "Hotfix/UI/Home/Main/Racing/RacingWidget.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "Hotfix/Utils/UIUtils.h"
#include "engine/Tweens/Tweens.h"

namespace Hotfix {

namespace {

// Without a started map model the level reads 1, below both gates: no badge, and the multiplied
// claim is free.
int32_t ReadTopLevel() {
    const MapModel* map = MapModel::Existing();
    return map && map->IsInitialized() ? map->GetTopLevel() : 1;
}

// Null covers both a missing model and one not yet initialized, so callers need one check.
ItemModel* StartedItems() {
    ItemModel* items = ItemModel::Existing();
    return items && items->IsInitialized() ? items : nullptr;
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
template <class T>
void SetActive(const engine::Ref<T>& ref, bool active) {
    if (ref) ref->gameObject()->SetActive(active);
}
// GameObject references need this overload: the template would call gameObject() on the object
// itself.
void SetActive(const engine::Ref<engine::GameObject>& ref, bool active) { SetActive(ref.Get(), active); }

void SetText(const engine::Ref<engine::TextGraphic>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

BattleResultDialog::BattleResultDialog(std::string layout, bool victory)
    : AlertDialogView(std::move(layout)), m_victory(victory), m_topLevel(ReadTopLevel()) {}

// Example with ratio 0.75, a gold entry of 30 and 5 flat gold: a victory gives floor(22.5) + 5 =
// 27, a defeat floor(11.25) + 5 = 16.
BattleResultDialog::Rewards BattleResultDialog::ScaledRewards(const GameModel& run, bool victory) {
    Rewards out;
    const float ratio = run.GetRewardsRatio();
    if (run.TurnAttributeType == Game::AttributeType::SettleGoldAdd) out.extraGold = static_cast<int32_t>(run.TurnAttributeValue);
    const ChapterDef* chapter = run.GetChapterDef();
    if (!chapter || !chapter->Reward) return out;
    for (const ChapterDef::RewardClass& reward : *chapter->Reward) {
        // Tested on the unscaled number, so the ticket counter shows even when scaling floors the
        // tickets to 0 and the entry is dropped.
        if (reward.Id == ItemID::Ticket && reward.Num != 0) out.ticketCounter = true;
        const float scaled = victory ? ratio * static_cast<float>(reward.Num) : ratio * 0.5f * static_cast<float>(reward.Num);
        int32_t count = static_cast<int32_t>(std::floor(scaled));
        // The flat gold joins after the flooring, so neither the ratio nor the defeat's half
        // reduces it.
        if (reward.Id == ItemID::Gold)
            count += out.extraGold;
        else if (!victory && reward.Id != ItemID::Ticket)
            continue;  // a defeat gives gold and tickets only
        if (count > 0) out.items.push_back(ItemData{reward.Id, count});
    }
    return out;
}

std::string BattleResultDialog::PercentText(int32_t kill, int32_t total) {
    // A run without monsters counts as 100%, which also avoids dividing by zero.
    const float share = total > 0 ? static_cast<float>(kill) * 100.0f / static_cast<float>(total) : 100.0f;
    // In the default rounding mode 1 of 8 (12.5) gives "12%" and 3 of 8 (37.5) gives "38%".
    return std::to_string(static_cast<int32_t>(std::nearbyint(share))) + "%";
}

std::vector<BindingRow> BattleResultDialog::WithSlotsRows(std::vector<BindingRow> rows) {
    rows.push_back({kSlotsPath, BindKind::Rect});
    // The wheel's rows are relative to its own root, so each gets the wheel's path in front to
    // resolve from the dialog's root.
    for (const BindingRow& row : RowsOf(SlotsView::kBindings)) rows.push_back({std::string(kSlotsPath) + "/" + row.path, row.kind});
    return rows;
}

void BattleResultDialog::ParseComponentExt() {
    if (engine::GameObject* node = Find(kSlotsPath)) {
        // The dialog's sub-view list takes ownership and _slotsView only points at it. It stays
        // null when the layout has no wheel, and the multiplier then counts as 1.
        _slotsView = AddSubView(std::make_unique<SlotsView>());
        if (_slotsView) _slotsView->SetDisplayObject(node);
    }
    ListenButton(_btnClaim.Get(), [this] { Back(); });
    ListenButton(_btnDouble.Get(), [this] { OnDoubleClick(); });
    if (_slotsView) _slotsView->OnValueChangeAction = [this] { UpdateSlot(); };
}

void BattleResultDialog::Refresh(const engine::Args&) {
    engine::Fire(UpdateView());
    if (!m_soundPlayed) {
        m_soundPlayed = true;
        SoundManager::Instance().PlaySound(m_victory ? "ui/GameOver_Win" : "ui/GameOver_failed", false, false);
    }
}

engine::Task<> BattleResultDialog::UpdateView() {
    // Taken before the first wait. After a wait the token must be asked before any member is
    // touched, since the dialog may be gone.
    std::weak_ptr<void> alive = Alive();
    // Nothing to press until the rewards are in the bag.
    SetActive(_btnClaim, false);
    SetActive(_btnDouble, false);
    if (_racingWidget) {
        // Clears the widget of an earlier showing, so a second Refresh does not stack another one
        // on it.
        BaseLib::UIExtensions::RemoveAllChildren(_racingWidget.Get(), false);
        UserModel* user = UserModel::Existing();
        if (user && user->IsInitialized() && user->HasOpenRacing()) {
            engine::Ref<engine::RectTransform> parent = _racingWidget;
            std::unique_ptr<RacingWidget> widget = co_await RacingWidget::Create(parent.Get());
            if (alive.expired()) co_return;  // the widget's layout goes with the parent it was made under
            if (widget) AddSubView(std::move(widget));
        }
    }

    // Looked up after the wait, so no run pointer is held across a suspension.
    GameModel* run = GameModel::Existing();
    if (!m_granted) {
        // Set before the outcome is known: a missing run or item model is logged once and not
        // tried again on a later Refresh.
        m_granted = true;
        if (run) {
            Rewards rewards = ScaledRewards(*run, m_victory);
            _addExtraGold = rewards.extraGold;
            m_ticketCounter = rewards.ticketCounter;
            if (ItemModel* items = StartedItems()) {
                // The converted list is kept as well as granted, so counters, multiplier and
                // flight work from the same entries.
                _items = items->ConvertItems(rewards.items);
                items->AddItems(m_victory ? ItemModel::ItemPlacement::GameVictoryRewards : ItemModel::ItemPlacement::GameFailRewards,
                                _items, true);
            } else {
                BaseLib::Logger::LogError("BattleResultDialog => the item model is not started; nothing is granted");
            }
        } else {
            BaseLib::Logger::LogError("BattleResultDialog => no battle run to settle; nothing is granted");
        }
    }
    SetActive(_diamond, m_ticketCounter);
    if (_gold) {
        engine::Vector2 at = _gold->AnchoredPosition();
        _gold->SetAnchoredPosition({m_ticketCounter ? -200.0f : -50.0f, at.y});
    }
    if (run) {
        SetText(_progressPercent, PercentText(run->KillMonster, run->TotalMonster));
        if (const ChapterDef* chapter = run->GetChapterDef()) SetText(_progressLevel, chapter->Title);
    }
    // Both texts restart at 0. UpdateRewards touches only counters whose item is in _items, so an
    // item that was not granted stays at 0.
    SetText(_goldNum, "0");
    SetText(_diamondNum, "0");
    UpdateRewards();
    ShowButtons();
    co_await UpdateExtras(alive);
}

void BattleResultDialog::ShowButtons() {
    if (m_doubled) return;  // the multiplied claim is under way: it goes home by itself
    SetActive(_btnClaim, true);
    SetActive(_btnDouble, true);
    if (_btnClaim) {
        // Below the badge level the claim button is there but transparent (still pressable).
        if (ShowsAdsBadge(m_topLevel))
            BaseLib::UIExtensions::DoFadeIn(_btnClaim->transform(), 0);
        else
            BaseLib::UIExtensions::DoFadeOut(_btnClaim->transform(), 0);
    }
    SetActive(_ads, ShowsAdsBadge(m_topLevel));
}

void BattleResultDialog::UpdateRewards() {
    for (const ItemData& item : _items) {
        if (item.CId == ItemID::Gold) {
            if (_goldNum) UIExtensions::TweenTextNum(_goldNum.Get(), item.Num, -1);
            // Holds the whole gold count, flat part included; UpdateSlot takes the flat part out
            // again before multiplying.
            _coinNum = item.Num;
        } else if (item.CId == ItemID::Ticket) {
            if (_diamondNum) UIExtensions::TweenTextNum(_diamondNum.Get(), item.Num, -1);
        }
    }
}

void BattleResultDialog::UpdateSlot() {
    if (!IsShow()) return;
    const int64_t v = _slotsView ? _slotsView->GetValue() : 1;
    // Only the scaled part is multiplied. With 27 gold, 5 of it flat, and multiplier 3: 27 + 2 x
    // 22 = 71.
    const int64_t gold = _coinNum + (v - 1) * (static_cast<int64_t>(_coinNum) - _addExtraGold);
    SetText(_slotsClaim, "+" + UIUtils::NormalizeInteger(gold));
    UpdateRewards();
}

void BattleResultDialog::OnDoubleClick() {
    if (m_doubled || m_back || IsClosing() || IsClosed()) return;
    // Stopped before the advertisement, so AddDoubleRewards later reads the multiplier the wheel
    // stopped at.
    if (_slotsView) _slotsView->Stop();
    if (!DoubleNeedsAds(m_topLevel)) {
        AddDoubleRewards();
        return;
    }
    std::weak_ptr<void> alive = Alive();
    AdsModel::Instance().ShowRewardAds(
        ItemModel::GetDescription(m_victory ? ItemModel::ItemPlacement::GameVictoryDouble : ItemModel::ItemPlacement::GameFailDouble),
        [this, alive] {
            if (!alive.expired()) AddDoubleRewards();
        },
        nullptr);
}

void BattleResultDialog::AddDoubleRewards() {
    // Asked again here because the claim button can be tapped between the double tap and the end
    // of the advertisement.
    if (m_doubled || m_back) return;
    m_doubled = true;
    SetActive(_btnDouble, false);
    SetActive(_btnClaim, false);
    const int32_t v = _slotsView ? _slotsView->GetValue() : 1;
    std::vector<ItemData> extra;
    for (ItemData& item : _items) {
        if (item.CId != ItemID::Gold) continue;
        // Only the difference is added to the bag, as the base is already there: (27 - 5) x (3 -
        // 1) = 44. The entry itself rises to 71, which the counter and the flight then show.
        const int32_t more = (item.Num - _addExtraGold) * (v - 1);
        if (more > 0) extra.push_back(ItemData{ItemID::Gold, more});
        item.Num += more;
    }
    if (ItemModel* items = StartedItems(); items && !extra.empty())
        items->AddItems(m_victory ? ItemModel::ItemPlacement::GameVictoryDouble : ItemModel::ItemPlacement::GameFailDouble, extra, true);
    // The text is computed from the old _coinNum and so matches the raised entry (71). Only
    // afterwards does UpdateRewards store the new count; the other order would multiply twice.
    UpdateSlot();
    if (_slotsView) _slotsView->PlayAnim();
    std::weak_ptr<void> alive = Alive();
    engine::Tweens::DelayedCall(
        kBackDelay,
        [this, alive] {
            if (!alive.expired()) Back();
        },
        true);
}

void BattleResultDialog::Back() {
    if (m_back || IsClosing() || IsClosed()) return;
    // Set before closing and changing stage, so a call that comes back here from either one
    // returns at once.
    m_back = true;
    CloseAlert();
    StageManager::Instance().EnterStage(StageType::HomeStage, {});
    AfterBack();
}

void BattleResultDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    if (_slotsView) _slotsView->Stop();
    // Stops the counting tweens, which would otherwise go on writing into a hidden layout.
    if (_goldNum) engine::Tweens::Kill(_goldNum->transform());
    if (_diamondNum) engine::Tweens::Kill(_diamondNum->transform());
    // Only covered by a newer dialog: it comes back, and flies when it is closed for good.
    if (m_flown || !IsClosed()) return;
    m_flown = true;
    // The delayed call captures this copy and not the dialog, which may be gone when the delay
    // ends. The item model is looked up afresh then.
    std::vector<ItemData> granted = _items;
    engine::Tweens::DelayedCall(
        kFlyDelay,
        [granted] {
            if (ItemModel* items = StartedItems()) items->DispatchFly(granted);
        },
        true);
}

}  // namespace Hotfix
