/*
 * Fills one hero card from the hero table and the player's progress. Refresh stores the id and
 * starts UpdateView, which switches the owned and locked parts at once and then loads the figure
 * and the frame, one after the other. For an owned hero it also starts UpdateUnlock, which draws
 * level and shard progress and is the only part that shard and level events run again. Since a
 * card can be refilled or gone while a load is suspended, UpdateView checks the life token and the
 * fill counter after each load.
 */
#include "Hotfix/UI/Home/Hero/HeroItem.h"

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/Config/HeroLevelConfig.h"
#include "Hotfix/Data/Hero/Event/HeroEvent.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Home/Hero/HeroDetailDialog.h"
#include "engine/Animation/SkeletonAnimation.h"

namespace Hotfix {

const ViewBind<HeroItem> HeroItem::kBindings[13] = {
    {"frame", &HeroItem::_frame},
    {"spine", &HeroItem::_spine},
    {"unlock", &HeroItem::_unlock},
    {"unlock/progress/progressBar", &HeroItem::_progressBar},
    {"unlock/progress/progressText", &HeroItem::_progressText},
    {"unlock/level", &HeroItem::_level},
    {"unlock/spLvUp", &HeroItem::_spLvUp},
    {"lock", &HeroItem::_lock},
    {"lock/lockLevel", &HeroItem::_lockLevel},
    {"btnRescue", &HeroItem::_btnRescue},
    {"btnRescue/_/adsResuce", &HeroItem::_adsResuce},
    {"btnRescue/_/claimRescue", &HeroItem::_claimRescue},
    {"", &HeroItem::_btnCard},
};

namespace {
constexpr const char* kHeroAtlas = "Hero";
constexpr int32_t kClaimFree = 1;
constexpr int32_t kRescueByAds = 2;

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void HeroItem::ParseComponent() { Bind(*this, kBindings); }

void HeroItem::ParseComponentExt() {
    // The id is read at the tap, so the dialog opens for the hero of the latest Refresh.
    ListenButton(_btnCard.Get(), [this] {
        AlertDialogView::Launch(std::make_shared<HeroDetailDialog>(), engine::MakeArgs(_id));
    });
    ListenButton(_btnRescue.Get(), [this] { OnRescueClick(); });
}

std::vector<EventObserver> HeroItem::EventObservers() {
    HeroModel* heroes = &HeroModel::Instance();
    // Both events change what UpdateUnlock draws, so one handler serves them; each is expected to
    // carry the hero id as an int32_t.
    return {
        {heroes, HeroEvent::HeroClipChange, {this, &HeroItem::OnHeroClipChange}},
        {heroes, HeroEvent::UpdateHeroLevel, {this, &HeroItem::OnHeroClipChange}},
    };
}

void HeroItem::Refresh(const engine::Args& arg) {
    const int32_t* id = engine::ArgPtr<int32_t>(arg, 0);
    if (!id) {
        BaseLib::Logger::LogError("HeroItem.Refresh() => expected a hero id (int32); the card is left as it was");
        return;
    }
    _id = *id;
    engine::Fire(UpdateView());
}

std::string HeroItem::LockText(int32_t heroId, int32_t unlockChapter) {
    // The pass hero is tested first, so its chapter number never matters. For the others a chapter
    // without a table row falls back to its number: chapter 7 would read "Unlock at 7".
    if (heroId == kPassHero) return kPassText;
    const ChapterDef* chapter = ChapterConfig::Get(unlockChapter);
    return "Unlock at " + (chapter ? chapter->Title : std::to_string(unlockChapter));
}

bool HeroItem::CheckLevelUnlock() const {
    const HeroDef* cfg = HeroConfig::Get(_id);
    // Reaching the chapter is enough: with UnLock 5, top level 5 counts and 4 does not. A hero
    // without a table row counts as not reached.
    return cfg && MapModel::Instance().GetTopLevel() >= cfg->UnLock;
}

engine::Task<> HeroItem::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    // Each call takes the next number. If fill 1 is waiting for its figure when a second call
    // raises m_fill to 2, fill 1 resumes, finds 1 != 2 and stops.
    const uint32_t fill = ++m_fill;
    const HeroDef* cfg = HeroConfig::Get(_id);
    if (!cfg) {
        BaseLib::Logger::LogError("HeroItem.UpdateView() => hero " + std::to_string(_id) + " is not in the hero table");
        co_return;
    }
    // What the steps after the loads need is read before the first suspension, so one fill works
    // with one consistent state even if the models change meanwhile.
    const int32_t id = _id;
    const bool levelUnlocked = CheckLevelUnlock();
    const bool owned = HeroModel::Instance().CheckHeroUnLock(id);
    SetActive(_unlock, owned);
    SetActive(_lock, !owned);
    // The rescue button needs the chapter reached and the hero still missing. The lock text below
    // depends on the chapter alone, so the button and the text are never switched on together.
    if (_btnRescue) _btnRescue->gameObject()->SetActive(levelUnlocked && !owned);
    if (_lockLevel) {
        _lockLevel->SetText(LockText(id, cfg->UnLock));
        _lockLevel->gameObject()->SetActive(!levelUnlocked);
    }
    const int32_t quality = cfg->Quality;
    const int32_t unlockType = cfg->UnLockType;
    if (_spine) {
        co_await BaseLib::UIExtensions::AddHeroSpine(_spine.Get(), id);
        // A later fill of this card owns the figure now.
        if (alive.expired() || fill != m_fill) co_return;
        // The container is tested again because it may have vanished during the load. Only a hero
        // that is neither owned nor within reach gets "mask"; one that can be rescued already
        // plays "idle".
        if (_spine)
            if (auto* figure = _spine->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>())
                figure->State()->SetAnimation(0, owned || levelUnlocked ? "idle" : "mask", true);
    }
    // Started after the check above, so with a figure to load a superseded fill does not get here.
    // It runs beside the frame load instead of delaying it.
    if (owned) engine::Fire(UpdateUnlock());
    co_await SpriteInto(_frame, kHeroAtlas, "UI_pt_card" + std::to_string(quality), false, alive);
    if (alive.expired() || fill != m_fill) co_return;
    // An unlock type other than these two hides both marks, and the tap on the button then takes
    // the free claim.
    SetActive(_adsResuce, unlockType == kRescueByAds);
    SetActive(_claimRescue, unlockType == kClaimFree);
}

engine::Task<> HeroItem::UpdateUnlock() {
    const std::weak_ptr<void> alive = Alive();
    HeroModel& heroes = HeroModel::Instance();
    const TowerLevel t = heroes.GetTowerLevel(_id, false);
    const HeroLevelDef* def = heroes.GetHeroLevelDef(_id);
    if (_level) _level->SetText("Lv." + std::to_string(t.lv));
    // At the top level there is no further need to measure against, so this case comes before the
    // level row is looked at and works without one.
    if (t.lv >= HeroModel::HeroMaxLevel) {
        if (_progressBar) _progressBar->SetFillAmount(1);
        if (_progressText) _progressText->SetText("已满级");
        co_return;
    }
    // A level without its row shows the level alone.
    if (!def) co_return;
    const bool ready = t.clip >= def->Clip;
    // 15 shards of 20 fill the bar to 0.75. A need of 0 shows a full bar and avoids the division
    // by zero.
    if (_progressBar) _progressBar->SetFillAmount(def->Clip != 0 ? static_cast<float>(t.clip) / static_cast<float>(def->Clip) : 1.0f);
    if (_progressText) _progressText->SetText(std::to_string(t.clip) + "/" + std::to_string(def->Clip));
    SetActive(_spLvUp, ready);
    co_await SpriteInto(_progressBar, kHeroAtlas, ready ? "UI_pt_grade2" : "UI_pt_grade3", false, alive);
}

void HeroItem::OnHeroClipChange(const BaseEvent& evt) {
    const int32_t* id = evt.Payload<int32_t>();
    // The model announces changes of any hero, so a card drops those of other heroes and events
    // without an id.
    if (id && *id == _id) engine::Fire(UpdateUnlock());
}

void HeroItem::OnRescueClick() {
    const HeroDef* cfg = HeroConfig::Get(_id);
    if (!cfg) return;
    const int32_t chapter = cfg->UnLock;
    if (cfg->UnLockType == kRescueByAds) {
        const std::weak_ptr<void> alive = Alive();
        // The chapter is captured by value and the claim goes to the model, so the reward is
        // granted even if the card has gone during the advertisement. Only the refill touches the
        // card, and therefore asks the life token first.
        AdsModel::Instance().ShowRewardAds(
            ItemModel::GetDescription(ItemModel::ItemPlacement::ChapterBox), std::to_string(_id),
            [this, alive, chapter] {
                MapModel::Instance().ClaimChapterBox(chapter, true);
                if (!alive.expired()) engine::Fire(UpdateView());
            },
            {});
    } else {
        MapModel::Instance().ClaimChapterBox(chapter, true);
    }
    // Runs on both paths. After a free claim it shows the new state; on the advertisement path the
    // callback fills the card again once the claim is made.
    engine::Fire(UpdateView());
}

}  // namespace Hotfix
