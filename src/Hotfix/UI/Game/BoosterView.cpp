/*
 * Drives a row of four booster buttons, all addressed by one index from 0 to 3. Refresh starts the
 * cool-down timer, draws counts, locks and pictures, and decides whether the row is visible; an
 * item change later redraws counts and button visibility but not the locks. Every click goes
 * through Press, which passes all its refusals before it spends an item and starts the effect. The
 * purchase dialog comes back into Press through UseBooster, with buying switched off. Models are
 * looked up at each use and may be absent.
 */
#include "Hotfix/UI/Game/BoosterView.h"

#include <string>

#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/Def/ChapterDef.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Guide/Event/GuideEvent.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Item/Event/ItemEvent.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Data/Rogue/Model/RogueModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Game/BuyItemDialog.h"
#include "Hotfix/Utils/UIUtils.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Routines/Routines.h"

namespace Hotfix {

// The position in this table is the idx that ButtonOf, CountOf, StillRunning and the switch in
// Press rely on, so reordering means changing those too. The middle number is an index into the
// unlock entries and not a chapter level.
const std::array<BoosterView::Booster, BoosterView::kBoosterCount> BoosterView::kBoosters = {{
    {11, 0, "battle/skill_jiasu"},
    {12, 0, nullptr},  // its head effect comes from the run
    {13, 1, "battle/skill_heal"},
    {14, 2, "battle/skill_ice"},
}};

// kButtonRows picks the four button rows out of this table by position (1, 4, 6 and 8), so a row
// added or moved here must be followed there.
const ViewBind<BoosterView> BoosterView::kBindings[11] = {
    {"boosters", &BoosterView::_boosters},
    {"boosters/btnRapidFire", &BoosterView::_btnRapidFire},
    {"boosters/btnRapidFire/unlock/rapidFireCd", &BoosterView::_rapidFireCd},
    {"boosters/btnRapidFire/unlock/rapidNum", &BoosterView::_rapidNum},
    {"boosters/btnAddUnits", &BoosterView::_btnAddUnits},
    {"boosters/btnAddUnits/unlock/unitsNum", &BoosterView::_unitsNum},
    {"boosters/btnRecover", &BoosterView::_btnRecover},
    {"boosters/btnRecover/unlock/recoverNum", &BoosterView::_recoverNum},
    {"boosters/btnFrozen", &BoosterView::_btnFrozen},
    {"boosters/btnFrozen/unlock/frozenCd", &BoosterView::_frozenCd},
    {"boosters/btnFrozen/unlock/frozenNum", &BoosterView::_frozenNum},
};

namespace {

// The rows of the buttons in the binding table.
constexpr std::array<size_t, BoosterView::kBoosterCount> kButtonRows = {1, 4, 6, 8};

int32_t TopLevel() { return MapModel::TopLevelOr(1); }

ItemModel* Items() {
    ItemModel* items = ItemModel::Existing();
    return items && items->IsInitialized() ? items : nullptr;
}

// The run of the battle being played, never one made for the panel.
GameModel* Run() {
    GameModel* run = GameModel::Existing();
    // A disposed run counts as none: presses then do nothing and the cool-down fills read 0.
    return run && !run->Disposed() ? run : nullptr;
}

// Without a run or chapter the report still goes out, with 0 for the level properties.
Report& BoosterReport(const char* name, int32_t itemId) {
    const GameModel* run = Run();
    const ChapterDef* chapter = run ? run->GetChapterDef() : nullptr;
    return Report::Build(name)
        .AddProperties("skill_id", itemId)
        .AddProperties("level_id", chapter ? chapter->ID : 0)
        .AddProperties("level", run ? run->GetLevel() : 0);
}

}  // namespace

// INT32_MAX serves as "never": callers compare the top level with it, so a bad index or a missing
// entry keeps the booster locked and needs no separate error check.
int32_t BoosterView::UnlockLevel(int idx) {
    const GlobalDef* global = Global::Def();
    // The table is checked for four entries when it loads; without it no booster unlocks.
    if (!global || !global->ItemUnlockChapter || idx < 0 || static_cast<size_t>(idx) >= global->ItemUnlockChapter->size())
        return INT32_MAX;
    return (*global->ItemUnlockChapter)[static_cast<size_t>(idx)];
}

const char* BoosterView::ButtonPath(int idx) {
    return idx >= 0 && idx < kBoosterCount ? kBindings[kButtonRows[static_cast<size_t>(idx)]].path : "";
}

// Zero and negative counts both give "+", matching Press, which opens the purchase dialog when the
// bag holds none.
std::string BoosterView::CountText(int32_t count) { return count <= 0 ? "+" : UIUtils::NormalizeInteger(count); }

void BoosterView::ParseComponentExt() {
    ListenButton(_btnRapidFire.Get(), [this] { OnRapidFireClick(); });
    ListenButton(_btnAddUnits.Get(), [this] { OnAddUnitsClick(); });
    ListenButton(_btnRecover.Get(), [this] { OnRecoverClick(); });
    ListenButton(_btnFrozen.Get(), [this] { OnFrozenClick(); });
}

// The array follows the order of kBoosters. An index outside 0 to 3, or a button that was not
// bound, gives null, so callers check the result.
engine::Button* BoosterView::ButtonOf(int idx) const {
    const std::array<engine::Button*, kBoosterCount> buttons = {_btnRapidFire.Get(), _btnAddUnits.Get(),
                                                                _btnRecover.Get(), _btnFrozen.Get()};
    return idx >= 0 && idx < kBoosterCount ? buttons[static_cast<size_t>(idx)] : nullptr;
}

engine::TextGraphic* BoosterView::CountOf(int idx) const {
    const std::array<engine::TextGraphic*, kBoosterCount> counts = {_rapidNum.Get(), _unitsNum.Get(), _recoverNum.Get(),
                                                                    _frozenNum.Get()};
    return idx >= 0 && idx < kBoosterCount ? counts[static_cast<size_t>(idx)] : nullptr;
}

// ---- show and hide

std::vector<EventObserver> BoosterView::EventObservers() {
    // A model that does not exist when the observers are collected is left out, so its event is
    // not observed for this showing.
    std::vector<EventObserver> out;
    if (ItemModel* items = ItemModel::Existing())
        out.push_back({items, ItemEvent::ItemChange, {this, &BoosterView::OnItemChange}});
    if (GuideModel* guide = GuideModel::Existing())
        out.push_back({guide, GuideEvent::ShowBoosterView, {this, &BoosterView::OnShowBoosterView}});
    return out;
}

void BoosterView::Refresh(const engine::Args&) {
    AddTimer();
    // Locks are drawn only here, at the show; OnItemChange passes false because a change in the
    // bag does not move the top level.
    UpdateBoosterNum(true);
    // Each button's picture, "TF_1" to "TF_4" of the atlas "Icon", on its child "icon".
    for (int idx = 0; idx < kBoosterCount; ++idx) {
        engine::Button* button = ButtonOf(idx);
        engine::Transform* icon = button ? BaseLib::UIExtensions::GetChildByName(button->gameObject()->transform(), "icon") : nullptr;
        // Held by a Ref, and the loading gets the life token, because the sprite may arrive when
        // the panel is no longer there.
        engine::Ref<engine::Image> image(icon ? icon->gameObject()->GetComponent<engine::Image>() : nullptr);
        if (image)
            engine::Fire(SpriteInto(image, "Icon", BuyItemDialog::IconOf(kBoosters[static_cast<size_t>(idx)].itemId), false, Alive()));
    }
    // A guide runs from its start to its end: the model keeps naming the last guide after it ended.
    const GuideModel* guide = GuideModel::Existing();
    const GuideId current = guide && guide->IsInitialized() ? guide->GetCurrentGuide() : GuideId::Over;
    // With no started guide model, current is Over and the test stops there, so the null guide is
    // never dereferenced.
    const bool guideRuns = current != GuideId::Over && !guide->IsFinished(guide->ConvertGuideDefId(current));
    // At top level 4 a running guide hides the row; at 6 the same guide leaves it visible.
    if (_boosters) _boosters->gameObject()->SetActive(TopLevel() >= kRowAlwaysFrom || !guideRuns);
}

void BoosterView::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    // The timer's callback captures this view and asks no life token, so the timer must not
    // outlive the showing.
    RemoveTimer();
}

void BoosterView::OnShowBoosterView(const BaseEvent&) {
    // Shows only the row; each button keeps the visibility UpdateBoosterNum gave it.
    if (_boosters) _boosters->gameObject()->SetActive(true);
}

void BoosterView::AddTimer() {
    // Refresh can run twice without a Hide between; removing first keeps it to a single timer.
    RemoveTimer();
    _timerKey = BaseLib::TimerHeap::AddTimer(0, kFillIntervalMs, [this] {
        // The run is looked up on each tick and not captured, so a run that ends between ticks
        // leaves no stale pointer and the fills drop to 0.
        const GameModel* run = Run();
        if (_rapidFireCd) _rapidFireCd->SetFillAmount(run ? run->GetRapidFirePercent() : 0.0f);
        if (_frozenCd) _frozenCd->SetFillAmount(run ? run->GetFrozenPercent() : 0.0f);
    });
}

void BoosterView::RemoveTimer() {
    if (_timerKey != 0) BaseLib::TimerHeap::DelTimer(_timerKey);
    // Key 0 means no timer, which makes a second removal harmless and is what FillTimerRunning
    // tests.
    _timerKey = 0;
}

// ---- counts and locks

void BoosterView::UpdateBoosterNum(bool refreshUnlock) {
    const int32_t top = TopLevel();
    ItemModel* items = Items();
    for (int idx = 0; idx < kBoosterCount; ++idx) {
        engine::Button* button = ButtonOf(idx);
        engine::Transform* node = button ? button->gameObject()->transform() : nullptr;
        if (refreshUnlock && node) {
            const int32_t unlockAt = UnlockLevel(idx);
            const bool unlocked = top >= unlockAt;
            engine::Transform* lock = BaseLib::UIExtensions::GetChildByName(node, "lock");
            engine::Transform* unlock = BaseLib::UIExtensions::GetChildByName(node, "unlock");
            if (lock) lock->gameObject()->SetActive(!unlocked);
            if (unlock) unlock->gameObject()->SetActive(unlocked);
            engine::Transform* title = lock ? BaseLib::UIExtensions::GetChildByName(lock, "chapter") : nullptr;
            auto* text = title ? title->gameObject()->GetComponent<engine::TextGraphic>() : nullptr;
            // The unlock entry is used both as the level to reach and as the chapter id whose
            // title the lock shows.
            const ChapterDef* chapter = ChapterConfig::Get(unlockAt);
            if (text) text->SetText(chapter ? chapter->Title : "");
        }
        if (engine::TextGraphic* count = CountOf(idx))
            count->SetText(CountText(items ? items->GetItemNum(kBoosters[static_cast<size_t>(idx)].itemId) : 0));
        // Visibility follows the shownFrom entry, not the booster's own. With entries 2, 3, 5 and
        // 8 and top level 4, rapid fire and extra units are usable, recover is in view but locked
        // until 5, and freeze stays hidden until 5 and locked until 8.
        if (button) button->gameObject()->SetActive(top >= UnlockLevel(kBoosters[static_cast<size_t>(idx)].shownFrom));
    }
}

// ---- presses

bool BoosterView::StillRunning(int idx, const GameModel& run) const {
    // Rapid fire and freeze run for a while; a second start would be ignored by the run.
    if (idx == 0) return run.GetRapidFirePercent() > 0;
    if (idx == 3) return run.GetFrozenPercent() > 0;
    // Extra units and recover have no running state here, so a further press is not refused for
    // that reason.
    return false;
}

// Finds the button index of the item and goes through Press, so a purchase meets the same checks
// as a click. If rapid fire or freeze still runs, the bought item stays in the bag.
void BoosterView::UseBooster(int32_t itemId) {
    // What was just bought is used; a bag that still holds none opens no second purchase.
    for (int idx = 0; idx < kBoosterCount; ++idx)
        if (kBoosters[static_cast<size_t>(idx)].itemId == itemId) Press(idx, false);
}

// idx is used unchecked, so callers must pass 0 to 3. The order matters: every refusal comes
// before UseItem, so a refused press costs nothing.
void BoosterView::Press(int idx, bool mayBuy) {
    const Booster& booster = kBoosters[static_cast<size_t>(idx)];
    if (TopLevel() < UnlockLevel(idx)) return;  // the lock shows where it unlocks
    GameModel* run = Run();
    ItemModel* items = Items();
    // Both are needed: without a run the item would be spent with no battle to act on.
    if (!run || !items) return;
    // A press while the effect still runs would spend a booster for nothing: refused with a tip.
    if (StillRunning(idx, *run)) {
        TipWindow::AddTips(kStillRunningTip);
        return;
    }
    if (!items->CheckItemEnough(booster.itemId, 1)) {
        if (mayBuy) ShowBuyItemDialog(booster.itemId);
        return;
    }
    // The item is spent first, and a failed spend ends the press with no effect, report or sound.
    // The count is not redrawn here; OnItemChange does that.
    if (!items->UseItem(ItemModel::ItemPlacement::BoosterUse, booster.itemId, 1, true)) return;
    switch (idx) {
        case 0: run->RapidFire(); break;
        case 1:
            // This effect takes two calls: the rogue model adds the units and the run shows them.
            RogueModel::Instance().AddUnits(false);
            run->ShowAddUnitsEffect();
            break;
        case 2: run->HeroRecover(); break;
        // The default case is freeze, index 3; a fifth booster would land here unless it gets its
        // own case.
        default: run->FrozenMonster(); break;
    }
    ReportSkillUse(booster.itemId);
    if (booster.sound) SoundManager::Instance().PlaySound(booster.sound, false, false);
}

void BoosterView::ShowBuyItemDialog(int32_t itemId) {
    auto dialog = std::make_shared<BuyItemDialog>();
    // What the dialog buys is used through this panel while it is shown (the battle being played).
    dialog->SetUseBooster([this, alive = Alive()](int32_t id) {
        if (!alive.expired()) UseBooster(id);
    });
    AlertDialogView::Launch(dialog, engine::MakeArgs(itemId));
}

void BoosterView::ReportSkillUse(int32_t itemId) { BoosterReport("skill_use", itemId).Track(); }

void BoosterView::ReportSkillBuy(int32_t itemId, const char* way) {
    BoosterReport("skill_buy", itemId).AddProperties("way", std::string(way)).Track();
}

}  // namespace Hotfix
