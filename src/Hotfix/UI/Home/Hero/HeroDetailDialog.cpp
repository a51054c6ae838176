/*
 * Fills the detail dialog of one hero and refills it in place whenever that hero changes. Refresh
 * stores the id and starts UpdateView, a coroutine that writes the texts, waits for the figure and
 * icons, chooses the buttons, and ends with UpdateAttrs and UpdateRogueItems. A level event for
 * this hero and the end of a claim advertisement start the same fill again. Since fills can
 * overlap, m_fill numbers them, and an older one stops after its next wait. UpdateAttrs has to
 * follow the button choice, because it overrides that choice at the last level.
 */
#include "Hotfix/UI/Home/Hero/HeroDetailDialog.h"

#include <fmt/format.h>

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/TweenModuleExtend.h"
#include "Game/Config/SkillConfig.h"
#include "Hotfix/Config/HeroConfig.h"
#include "Hotfix/Config/HeroLevelConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Hero/Event/HeroEvent.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Home/Hero/HeroItem.h"
#include "Hotfix/Utils/UIUtils.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Core/GameObject.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"

namespace Hotfix {

const ViewBind<HeroDetailDialog> HeroDetailDialog::kBindings[19] = {
    {"SafeArea/Content/title", &HeroDetailDialog::_title},
    {"SafeArea/Content/level", &HeroDetailDialog::_level},
    {"SafeArea/Content/desc", &HeroDetailDialog::_desc},
    {"SafeArea/Content/attrs/attack/attackValue", &HeroDetailDialog::_attackValue},
    {"SafeArea/Content/attrs/speed/speedValue", &HeroDetailDialog::_speedValue},
    {"SafeArea/Content/attrs/hp/hpValue", &HeroDetailDialog::_hpValue},
    {"SafeArea/Content/spine", &HeroDetailDialog::_spine},
    {"SafeArea/Content/level_up", &HeroDetailDialog::_level_up},
    {"SafeArea/Content/ScrollView/Viewport/Content", &HeroDetailDialog::_content},
    {"SafeArea/Content/btnLevelUp", &HeroDetailDialog::_btnLevelUp},
    {"SafeArea/Content/btnClaim", &HeroDetailDialog::_btnClaim},
    {"SafeArea/Content/btnClaim/claimIcon", &HeroDetailDialog::_claimIcon},
    {"SafeArea/Content/btnClaim/claimTips", &HeroDetailDialog::_claimTips},
    {"SafeArea/Content/adTimes", &HeroDetailDialog::_adTimes},
    {"SafeArea/Content/clip", &HeroDetailDialog::_clip},
    {"SafeArea/Content/clip/clipIcon", &HeroDetailDialog::_clipIcon},
    {"SafeArea/Content/clip/clipNum", &HeroDetailDialog::_clipNum},
    {"SafeArea/Content/btnClose", &HeroDetailDialog::_btnClose},
    {"SafeArea/Content/unlockText", &HeroDetailDialog::_unlockText},
};

namespace {

constexpr const char* kLevelUpEffect = "finger_fx_lv3";
constexpr float kFlyScale = 1.5f;
constexpr float kFlyShrink = 0.5f;
// Shared by the flight, the removal of the copies and the start of the icon's pulse, so the pulse
// begins as the copies land.
constexpr float kFlyTime = 0.8f;

// The three shard copies' paths, in the counter icon's local units, each ending at its centre.
const engine::Vector3 kFlightPaths[3][4] = {
    {{-43, 462, 0}, {-171, 400, 0}, {-12, 330, 0}, {0, 0, 0}},
    {{-9, 395, 0}, {169, 449, 0}, {114, 312, 0}, {0, 0, 0}},
    {{-108, 317, 0}, {7, 234, 0}, {-31, 136, 0}, {0, 0, 0}},
};

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
// Overload for components: it switches the whole game object that carries the component. Like the
// one above it skips an unset reference, so a missing layout element costs only its own display.
template <class C>
void SetActive(const engine::Ref<C>& c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}

}  // namespace

// The row template's paths are relative to the row, so each is prefixed with kRowPath to count
// from the dialog's root.
std::vector<BindingRow> HeroDetailDialog::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    for (const BindingRow& row : RowsOf(HeroDetailItem::kBindings)) rows.push_back({std::string(kRowPath) + "/" + row.path, row.kind});
    return rows;
}

HeroDetailDialog::HeroDetailDialog() : AlertDialogView(kLayout) {}

// A quality outside 1 to 3 gives an empty suffix, which leaves the hero's name alone in the title.
std::string HeroDetailDialog::TitleSuffix(int32_t quality) {
    switch (quality) {
        case 1: return "<color=#15cfec>(Common)</color>";
        case 2: return "<color=#ec64ef>(Epic)</color>";
        case 3: return "<color=#ffd400>(Legendary)</color>";
        default: return "";
    }
}

std::string HeroDetailDialog::GetQualityName(int32_t quality) {
    switch (quality) {
        case 1: return "<color=#15cfec>Common Tower</color>";
        case 2: return "<color=#ec64ef>Epic Tower</color>";
        case 3: return "<color=#ffd400>Legendary Tower</color>";
        default: return "";
    }
}

// Prints the shortest decimal that reads back as the same float, so 0.1f shows as 0.1.
std::string HeroDetailDialog::RealText(float value) { return fmt::format("{}", value); }

std::string HeroDetailDialog::GainText(float value, float next) {
    return RealText(value) + " <color=green>(+" + RealText(next - value) + ")</color>";
}

void HeroDetailDialog::ParseComponent() {
    Bind(*this, kBindings);
    // This row is the template that UpdateRogueItems copies for each skill step. It is hidden once
    // in ParseComponentExt and holds no step of its own.
    _heroDetailItem = AttachSubView<HeroDetailItem>(*this, kRowPath);
}

void HeroDetailDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnLevelUp.Get(), [this] { OnLevelUpClick(); });
    ListenButton(_btnClaim.Get(), [this] { OnClaimClipClick(); });
    if (_heroDetailItem) _heroDetailItem->Hide(true);
    if (_level_up) _animationState = engine::Ref<engine::SkeletonAnimation>(_level_up->GetComponentInChildren<engine::SkeletonAnimation>(true));
    // Starting state for the buttons. UpdateView leaves early when the hero has no level row, so
    // the claim button and its counter must already be off by then.
    SetActive(_btnLevelUp, true);
    SetActive(_btnClaim, false);
    SetActive(_adTimes, false);
}

std::vector<EventObserver> HeroDetailDialog::EventObservers() {
    return {{&HeroModel::Instance(), HeroEvent::UpdateHeroLevel, {this, &HeroDetailDialog::OnHeroLevelChange}}};
}

// Stops the shard flight before the dialog closes. Tweens on the icon and its flying copies are
// killed before the copies are removed, so none goes on driving a removed transform. The scale is
// then reset, since the pulse may have been cut off anywhere up to 1.3.
void HeroDetailDialog::Hide(bool hideSubView) {
    if (_clipIcon) {
        engine::Tweens::Kill(_clipIcon->transform());
        for (int i = 0; i < _clipIcon->transform()->ChildCount(); ++i)
            engine::Tweens::Kill(_clipIcon->transform()->GetChild(i));
        BaseLib::UIExtensions::RemoveAllChildren(_clipIcon->transform(), false);
        _clipIcon->transform()->SetLocalScale(engine::Vector3::One());
    }
    AlertDialogView::Hide(hideSubView);
    HideAllItems();
}

void HeroDetailDialog::Refresh(const engine::Args& arg) {
    const int32_t* id = engine::ArgPtr<int32_t>(arg, 0);
    if (!id) {
        BaseLib::Logger::LogError("HeroDetailDialog.Refresh() => expected a hero id (int32); the dialog shows nothing");
        return;
    }
    _id = *id;
    // -1 means that no earlier count exists for this hero. Without the reset, a different number
    // of locked rows on the previously shown hero would set off the unlock sound.
    _lastLockNum = -1;
    engine::Fire(UpdateView());
}

void HeroDetailDialog::OnHeroLevelChange(const BaseEvent& evt) {
    const int32_t* id = evt.Payload<int32_t>();
    // The event carries the id of the hero that levelled; other heroes' events are ignored.
    if (id && *id == _id) engine::Fire(UpdateView());
}

engine::Task<> HeroDetailDialog::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    // Each fill takes the next number. After every wait it compares its own with m_fill, so a slow
    // load for a previous hero cannot write over a newer fill. The alive token is tested first,
    // because reading m_fill needs the dialog to exist.
    const uint32_t fill = ++m_fill;
    const int32_t id = _id;
    const HeroDef* cfg = HeroConfig::Get(id);
    if (!cfg) {
        BaseLib::Logger::LogError("HeroDetailDialog.UpdateView() => hero " + std::to_string(id) + " is not in the hero table");
        co_return;
    }
    HeroModel& heroes = HeroModel::Instance();
    if (_title) _title->SetText(cfg->Name + TitleSuffix(cfg->Quality));
    if (_level) _level->SetText("lv." + std::to_string(heroes.GetTowerLevel(id, false).lv));
    // Each refill switches the level-up effect off; OnLevelUpClick relies on this and switches it
    // on afterwards.
    SetActive(_level_up, false);

    if (_spine) {
        co_await BaseLib::UIExtensions::AddHeroSpine(_spine.Get(), id);
        if (alive.expired() || fill != m_fill) co_return;
        co_await engine::NextFrame();
        if (alive.expired() || fill != m_fill) co_return;
    }
    // Looked up again after the waits, so that no pointer into the table is held across them.
    cfg = HeroConfig::Get(id);
    if (!cfg) co_return;
    // Ownership decides the figure's animation ("idle" or "mask") and whether the level-up button
    // and shard counter or the unlock condition is shown.
    const bool owned = heroes.CheckHeroUnLock(id);
    if (_spine)
        if (auto* figure = _spine->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>())
            figure->State()->SetAnimation(0, owned ? "idle" : "mask", true);
    if (_desc) _desc->SetText(cfg->Desc);
    SetActive(_btnLevelUp, owned);
    SetActive(_clip, owned);
    if (_unlockText) {
        _unlockText->gameObject()->SetActive(!owned);
        _unlockText->SetText(HeroItem::LockText(id, cfg->UnLock));
    }
    // Copied out of the row because the icon loads below wait again; cfg is not used after this
    // point.
    const int32_t quality = cfg->Quality;
    const int32_t adFrag = cfg->AdFragNum;
    // The hero id is also the key of its item row, whose icon serves both the shard counter and
    // the claim button. Without such a row the icons are left alone and the fill goes on.
    if (const ItemDef* item = ItemConfig::Get(id)) {
        const std::string icon = item->Icon;
        co_await SpriteInto(_clipIcon, "Icon", icon, true, alive);
        if (alive.expired() || fill != m_fill) co_return;
        if (_clipIcon) _clipIcon->transform()->SetLocalScale(engine::Vector3::One());
        co_await SpriteInto(_claimIcon, "Icon", icon, true, alive);
        if (alive.expired() || fill != m_fill) co_return;
    }
    // Level, shards and gold are read only now, after the last wait, so the counter and buttons
    // show current values.
    const HeroLevelDef* def = heroes.GetHeroLevelDef(id);
    if (!def) co_return;
    const TowerLevel t = heroes.GetTowerLevel(id, false);
    const int32_t gold = ItemModel::Instance().GetItemNum(ItemID::Gold);
    // A level whose shard cost is 0 skips the counter, the greying and the claim offer; the
    // buttons then keep the state set earlier.
    if (def->Clip != 0) {
        if (_clipNum)
            _clipNum->SetText((t.clip < def->Clip ? UIUtils::NormalizeIntegerRed(t.clip) : UIUtils::NormalizeInteger(t.clip)) + "/" +
                              UIUtils::NormalizeInteger(def->Clip));
        // Grey when either gold or shards fall short. With 15 of 20 shards the counter reads 15/20
        // with the 15 in red, and the button is grey however much gold there is.
        if (_btnLevelUp) UIExtensions::SetGray(_btnLevelUp->gameObject(), gold < def->Gold || t.clip < def->Clip);
        if (owned) {
            SetActive(_btnLevelUp, true);
            SetActive(_btnClaim, false);
            SetActive(_adTimes, false);
            // Qualities start at 1 and the model's advertisement counters at 0, so quality 3 asks
            // for counter 2.
            const int32_t rem = heroes.GetAdsClipRemTimes(quality - 1);
            // The claim button takes the place of the level-up button only while shards are short,
            // claims are left and the map level is reached. With 15 of 20 shards and 2 claims left
            // the player sees the claim; at 20 of 20 the level-up button returns, even with claims
            // left.
            if (MapModel::Instance().GetTopLevel() >= kClaimFromTopLevel && rem > 0 && t.clip < def->Clip) {
                SetActive(_btnLevelUp, false);
                SetActive(_btnClaim, true);
                SetActive(_adTimes, true);
                if (_adTimes) _adTimes->SetText(GetQualityName(quality) + " Claimable：<color=green>" + std::to_string(rem) + "</color>");
                if (_claimTips) _claimTips->SetText("x" + std::to_string(adFrag));
            }
        }
    }
    // Must come after the buttons are chosen: at the last level it hides whichever of them was
    // just switched on.
    UpdateAttrs();
    UpdateRogueItems();
}

void HeroDetailDialog::UpdateAttrs() {
    const HeroLevelDef* def = HeroModel::Instance().GetHeroLevelDef(_id);
    if (!def) return;
    // The skill table is keyed by the hero id too; a hero without a skill row keeps the text
    // already there.
    if (_speedValue)
        if (const Game::SkillDef* skill = Game::SkillConfig::Get(_id)) _speedValue->SetText(RealText(skill->SkillCd) + " s");
    const HeroLevelDef* next = HeroModel::GetHeroNextLevelDef(def);
    if (def->Lv == HeroModel::HeroMaxLevel || !next) {
        // The last level (or a level without a next row): no gains, nothing left to level.
        if (_attackValue) _attackValue->SetText(RealText(def->Attack));
        if (_hpValue) _hpValue->SetText(RealText(def->Hp) + " ");
        SetActive(_clip, false);
        SetActive(_btnLevelUp, false);
        SetActive(_btnClaim, false);
        SetActive(_adTimes, false);
        // The unlock text is reused for the maximum-level notice, but only for an owned hero; a
        // locked one keeps its unlock condition.
        if (_unlockText && HeroModel::Instance().CheckHeroUnLock(_id)) {
            _unlockText->SetText("已达最大等级");
            _unlockText->gameObject()->SetActive(true);
        }
        return;
    }
    if (_attackValue) _attackValue->SetText(GainText(def->Attack, next->Attack));
    if (_hpValue) _hpValue->SetText(GainText(def->Hp, next->Hp));
}

// Disposes of the row views and forgets them. It runs on hide and before each rebuild, and does
// nothing when the list is empty.
void HeroDetailDialog::HideAllItems() {
    for (std::unique_ptr<HeroDetailItem>& row : _detailItems)
        if (row) row->Dispose();
    _detailItems.clear();
}

void HeroDetailDialog::UpdateRogueItems() {
    HideAllItems();
    engine::RectTransform* content = _content.Get();
    if (!content || !_heroDetailItem || !_heroDetailItem->DisplayObject()) return;
    // Counts down so that the indexes still to be visited stay valid whether or not a destroyed
    // child leaves the list at once.
    for (int i = content->ChildCount(); i-- > 0;) engine::Destroy(content->GetChild(i)->gameObject());
    const std::vector<HeroSkillStep> steps = HeroSkillStep::Of(_id);
    for (const HeroSkillStep& step : steps) {
        std::unique_ptr<HeroDetailItem> row = CopyOfTemplate<HeroDetailItem>(*_heroDetailItem, content);
        if (!row) continue;
        row->Show(engine::MakeArgs(_id, step));
        _detailItems.push_back(std::move(row));
    }
    // Counted after every row has been shown, since a row receives its hero and step through Show.
    int32_t locked = 0;
    for (const std::unique_ptr<HeroDetailItem>& row : _detailItems)
        if (row->IsLock()) ++locked;
    // Plays when the locked count differs from the previous fill of the same hero: going from 3
    // locked rows to 2 sounds, while a refill that stays at 3, such as after a claim, is silent.
    if (_lastLockNum != -1 && _lastLockNum != locked) SoundManager::Instance().PlaySound(kUnlockSound, false, false);
    _lastLockNum = locked;
    // The scroll height follows the number of steps; a hero without steps gets a height of 0.
    content->SetSizeDelta({0, static_cast<float>(steps.size()) * kRowHeight});
}

void HeroDetailDialog::OnLevelUpClick() {
    HeroModel& heroes = HeroModel::Instance();
    const HeroLevelDef* def = heroes.GetHeroLevelDef(_id);
    const TowerLevel t = heroes.GetTowerLevel(_id, false);
    // A hero without a level row gets the same tip as one with too few shards, and the model is
    // not called.
    if (!def || t.clip < def->Clip) {
        TipWindow::AddTips("Not enough Shards");
        return;
    }
    // The model spends the shards and raises the level; its level event refills this dialog.
    if (!heroes.LevelUpByClip(_id)) return;
    // Has to come after LevelUpByClip, because the refill started by its level event switches the
    // effect off.
    SetActive(_level_up, true);
    if (engine::SkeletonAnimation* effect = _animationState.Get()) {
        // Clearing the tracks lets a second level-up in quick succession play the effect from its
        // start.
        effect->State()->ClearTracks();
        effect->State()->SetAnimation(0, kLevelUpEffect, false);
    }
    // Sent after the level was raised, so the reported level is the new one.
    Report::Build("hero_upgrade").AddProperties("hero_id", _id).AddProperties("level", heroes.GetHeroLevel(_id)).Track();
}

void HeroDetailDialog::OnClaimClipClick() {
    const HeroDef* cfg = HeroConfig::Get(_id);
    // The advertisement's shards are counted per quality and day; none left, nothing to claim.
    if (!cfg || HeroModel::Instance().GetAdsClipRemTimes(cfg->Quality - 1) <= 0) return;
    const std::weak_ptr<void> alive = Alive();
    // The id is fixed when the advertisement starts. If the dialog shows another hero by the time
    // it ends, the shards still go to the one it was watched for.
    const int32_t id = _id;
    AdsModel::Instance().ShowRewardAds(ItemModel::GetDescription(ItemModel::ItemPlacement::AdsClaimHeroClip),
                                       [this, alive, id] {
                                           // The claim comes before the alive test, so closing the
                                           // dialog during the advertisement does not lose the
                                           // reward; only the refill and the flight are skipped.
                                           HeroModel::Instance().ClaimAdsClip(id);
                                           if (alive.expired()) return;
                                           engine::Fire(UpdateView());
                                           FlyClips();
                                       },
                                       {});
}

// Plays the reward: three copies of the shard icon fly into the counter, which then pulses once.
// The copies are children of the icon, so the paths are in its local space and end at zero, its
// centre.
void HeroDetailDialog::FlyClips() {
    engine::Image* icon = _clipIcon.Get();
    if (!icon) return;
    engine::Transform* target = icon->transform();
    // A second claim can arrive while copies are still in the air; their tweens are stopped and
    // the copies removed before new ones are made.
    for (int i = target->ChildCount(); i-- > 0;) engine::Tweens::Kill(target->GetChild(i));
    BaseLib::UIExtensions::RemoveAllChildren(target, false);
    for (const auto& path : kFlightPaths) {
        engine::GameObject* copy = engine::Instantiate(icon->gameObject(), target);
        if (!copy) continue;
        engine::Transform* t = copy->transform();
        t->SetLocalScale({kFlyScale, kFlyScale, kFlyScale});
        t->SetLocalRotation(engine::Quaternion::Identity());
        t->SetLocalPosition(path[0]);
        // Shrinks from 1.5 to 1 in 0.5 s, so a copy has the icon's own size for the last 0.3 s of
        // its 0.8 s flight.
        engine::TransformTweens::Scale(t, engine::Vector3::One(), kFlyShrink).SetEase(engine::Ease::InSine).SetTarget(t);
        BaseLib::TweenModuleExtend::DOLocalBezier(t, kFlyTime, path[0], path[1], path[2], path[3]).SetEase(engine::Ease::InSine);
        // A checked reference instead of the raw pointer, because the copy may be gone when the
        // call is due. Tying the call to t also lets Hide and the next flight cancel it along with
        // the copy's other tweens.
        engine::Ref<engine::GameObject> ref(copy);
        engine::Tweens::DelayedCall(kFlyTime, [ref] {
            if (ref) engine::Destroy(ref.Get());
        }).SetTarget(t);
    }
    // Ends a pulse still running and restores the size, otherwise the new one would start from a
    // half-grown icon.
    engine::Tweens::Kill(target);
    target->SetLocalScale(engine::Vector3::One());
    // Timeline: wait 0.8 s for the copies, grow to 1.3 in 0.3 s, hold 0.2 s, return to 1 in 0.2 s,
    // 1.5 s in all. The target set at the end is what lets Hide stop it through the icon's
    // transform.
    engine::TweenSequence pulse = engine::Tweens::Sequence();
    pulse.AppendInterval(kFlyTime);
    pulse.Append(engine::TransformTweens::Scale(target, {1.3f, 1.3f, 1.3f}, 0.3f));
    pulse.AppendInterval(0.2f);
    pulse.Append(engine::TransformTweens::Scale(target, engine::Vector3::One(), 0.2f));
    pulse.SetTarget(target);
}

}  // namespace Hotfix
