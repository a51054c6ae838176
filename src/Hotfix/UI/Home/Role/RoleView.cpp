/*
 * Runs the role page as a view over the role model: the layout is bound and slot 0 copied into a
 * grid once, each showing fills the slots, numbers, merge button and idle figure, and model events
 * then refresh just the parts they concern. The last shown attack, power and speed are kept
 * between refreshes to decide whether a number counts and a change mark floats. A call counter
 * lets a newer weapon animation or a hide cancel the return to idle of an older one.
 */
#include "Hotfix/UI/Home/Role/RoleView.h"

#include <fmt/format.h>

#include "Game/Common/MathUtil.h"
#include "Hotfix/Data/Role/Event/RoleEvent.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Core/GameObject.h"
#include "engine/Routines/Routines.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"

namespace Hotfix {

const ViewBind<RoleView> RoleView::kBindings[10] = {
    {"SafeArea/top/slots", &RoleView::_slots},
    {"SafeArea/top/info/hp/hpText", &RoleView::_hpText},
    {"SafeArea/top/info/hp/hpText/hpTextTips", &RoleView::_hpTextTips},
    {"SafeArea/top/info/attack/attackText", &RoleView::_attackText},
    {"SafeArea/top/info/attack/attackText/attackTextTips", &RoleView::_attackTextTips},
    {"SafeArea/top/info/power/powerText", &RoleView::_powerText},
    {"SafeArea/top/info/power/powerText/powerTextTips", &RoleView::_powerTextTips},
    {"SafeArea/top/role", &RoleView::_role},
    {"SafeArea/bot/menu/btnMerge", &RoleView::_btnMerge},
    {"SafeArea/bot/menu/btnMerge/mergeRed", &RoleView::_mergeRed},
};

namespace {
// The page that registered its events last; Hide and the destructor clear it so that it does not
// outlive that page's showing.
RoleView* s_shown = nullptr;
constexpr float kMarkRise = 50.0f;
}  // namespace

// Joins the binding rows of the page and its nested views, each prefixed with its parent's path,
// so that all paths start at the page's root. An empty icon path means the icon's own root and
// must not leave a trailing slash.
std::vector<BindingRow> RoleView::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    for (const BindingRow& r : RowsOf(RoleEquipSlot::kBindings)) rows.push_back({std::string(kSlotPath) + "/" + r.path, r.kind});
    const std::string list = kListPath;
    for (const BindingRow& r : RowsOf(RoleEquipListView::kBindings)) rows.push_back({list + "/" + r.path, r.kind});
    const std::string row = list + "/" + RoleEquipListView::kRowPath;
    for (const BindingRow& r : RowsOf(RoleEquipListItem::kBindings)) rows.push_back({row + "/" + r.path, r.kind});
    for (const BindingRow& r : RowsOf(RoleEquipIcon::kBindings))
        rows.push_back({r.path.empty() ? row + "/RoleEquipIcon" : row + "/RoleEquipIcon/" + r.path, r.kind});
    return rows;
}

RoleView::~RoleView() {
    // Another page may have taken the pointer since, so a page clears it only while it is still
    // its own.
    if (s_shown == this) s_shown = nullptr;
}

RoleView* RoleView::Shown() { return s_shown && s_shown->IsShow() ? s_shown : nullptr; }

// Odd slots mirror x and slots 2 and 3 sit one row lower. With slot 0 at (-200, 100), slot 1 is at
// (200, 100), slot 2 at (-200, -190) and slot 3 at (200, -190).
engine::Vector3 RoleView::SlotPosition(int32_t slot, engine::Vector3 first) {
    switch (slot) {
        case 1: return {-first.x, first.y, 0};
        case 2: return {first.x, first.y - kRowGap, first.z};
        case 3: return {-first.x, first.y - kRowGap, 0};
        default: return first;
    }
}

std::string RoleView::ChangeText(float value) { return value > 0 ? fmt::format("+{}", value) : fmt::format("{}", value); }

int RoleView::WeaponAnimMs(int32_t skin) {
    switch (skin) {
        case 2: return 1367;
        case 3: return 1167;
        default: return 633;
    }
}

void RoleView::ParseComponent() {
    Bind(*this, kBindings);
    _roleEquipSlot = AttachSubView<RoleEquipSlot>(*this, kSlotPath);
    _roleEquipListView = AttachSubView<RoleEquipListView>(*this, kListPath);
}

void RoleView::ParseComponentExt() {
    // The 2 x 2 grid of slots: slot 0 and three copies, mirrored about the container's axis.
    if (_roleEquipSlot && _roleEquipSlot->DisplayObject() && _slots) {
        // The bound slot goes in first because Refresh uses the position in this list as the slot
        // index.
        _slotList.push_back(_roleEquipSlot);
        const engine::Vector3 first = _roleEquipSlot->DisplayObject()->transform()->LocalPosition();
        for (int32_t i = 1; i < RoleModel::kSlots; ++i) {
            engine::GameObject* copy = engine::Instantiate(_roleEquipSlot->DisplayObject(), _slots.Get());
            if (!copy) continue;
            copy->SetName("RoleEquipSlot" + std::to_string(i));
            engine::Transform* t = copy->transform();
            t->SetLocalRotation(engine::Quaternion::Identity());
            t->SetLocalScale(engine::Vector3::One());
            t->SetLocalPosition(SlotPosition(i, first));
            auto slot = std::make_unique<RoleEquipSlot>();
            if (!slot->SetDisplayObject(copy)) continue;
            // The page takes ownership of the slot here; _slotList holds plain pointers to its
            // sub-views.
            if (RoleEquipSlot* raw = AddSubView(std::move(slot))) _slotList.push_back(raw);
        }
    }
    ListenButton(_btnMerge.Get(), [this] { OnMergeClick(); });
    if (_role) _roleSpine = engine::Ref<engine::SkeletonAnimation>(_role->GetComponentInChildren<engine::SkeletonAnimation>(true));
    for (auto* tips : {&_hpTextTips, &_attackTextTips, &_powerTextTips})
        if (*tips) (*tips)->SetText("");
}

std::vector<EventObserver> RoleView::EventObservers() {
    RoleModel* role = &RoleModel::Instance();
    return {
        {role, RoleEvent::EquipChange, {this, &RoleView::OnEquipChange}},
        {role, RoleEvent::SlotEquipChange, {this, &RoleView::OnSlotChange}},
        {role, RoleEvent::SlotLevelChange, {this, &RoleView::OnSlotChange}},
    };
}

void RoleView::DoRegisterEvents() {
    s_shown = this;
    UIBaseView::DoRegisterEvents();
}

void RoleView::Refresh(const engine::Args&) {
    // Slots do not show themselves (AutoShow is false), so the page shows each one and passes its
    // index.
    for (size_t i = 0; i < _slotList.size(); ++i) _slotList[i]->Show(engine::MakeArgs(static_cast<int32_t>(i)));
    UpdateMerge();
    UpdatePower();
    PlayIdle();
}

void RoleView::Hide(bool hideSubView) {
    ++m_weaponCall;  // a weapon animation under way does not come back to this showing
    for (auto* tips : {&_hpTextTips, &_attackTextTips, &_powerTextTips})
        if (*tips) {
            // The mark's sequence has the text as its target, which is how Kill finds it. Its last
            // callback, which would empty the text, no longer runs, so the text is emptied here.
            engine::Tweens::Kill((*tips).Get());
            (*tips)->SetText("");
        }
    UIBaseView::Hide(hideSubView);
    if (s_shown == this) s_shown = nullptr;
}

void RoleView::PlayIdle() {
    if (engine::SkeletonAnimation* spine = _roleSpine.Get())
        spine->State()->SetAnimation(0, "idle_" + std::to_string(RoleModel::Instance().GetWeaponSkill().second), true);
}

// Recomputes the three numbers and compares each with the value shown last. Attack 12.5 and speed
// 0.5 show as attack 12 and power 12.5 x 100 + 0.5 x 2000 = 2250.
void RoleView::UpdatePower() {
    Game::AttributeMap attrs = RoleModel::Instance().GetEquipAttrs();
    float a = 0;
    float s = 0;
    attrs.TryGet(Game::AttributeType::Attack, a);
    attrs.TryGet(Game::AttributeType::AttackSpeedRate, s);
    const int32_t attack = AttackOf(a);
    const int32_t power = PowerOf(a, s);
    // A remembered value of 0 counts as nothing shown before: the number is set with no count and
    // no mark. Going from 120 to 150 counts up over kCountTime and floats "+30".
    if (_attackText) UIExtensions::TweenTextNum(_attackText.Get(), attack, _lastAttack != 0 ? kCountTime : 0);
    if (_lastAttack != 0 && _lastAttack != attack) PlayValueChange(_attackTextTips.Get(), static_cast<float>(attack - _lastAttack));
    _lastAttack = attack;
    if (_powerText) UIExtensions::TweenTextNum(_powerText.Get(), power, _lastPower != 0 ? kCountTime : 0);
    if (_lastPower != 0 && _lastPower != power) PlayValueChange(_powerTextTips.Get(), static_cast<float>(power - _lastPower));
    _lastPower = power;
    // The hp texts carry the attack speed rate. It is a float, so the change test uses
    // MathUtil::Equal and not a plain comparison.
    if (_hpText) UIExtensions::TweenTextNum(_hpText.Get(), s, _lastSpeed != 0 ? kCountTime : 0);
    if (_lastSpeed != 0 && !Game::MathUtil::Equal(s, _lastSpeed)) PlayValueChange(_hpTextTips.Get(), s - _lastSpeed);
    _lastSpeed = s;
}

// Floats the change above its number: the mark starts at height 0, waits 0.02 s, rises to
// kMarkRise in 0.5 s, stays another 0.5 s and is emptied, about 1.02 s in all.
void RoleView::PlayValueChange(engine::TextGraphic* text, float value) {
    if (!text) return;
    text->SetText(ChangeText(value));
    text->SetColor(value > 0 ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1});
    // Ends a mark still under way, or two sequences would move and empty the same text.
    engine::Tweens::Kill(text);
    engine::Transform* t = text->transform();
    // The callbacks run later, when the text may be gone, so they hold this reference and test it
    // instead of using the raw pointer.
    engine::Ref<engine::TextGraphic> ref(text);
    engine::TweenSequence mark = engine::Tweens::Sequence();
    mark.AppendCallback([ref] {
        if (!ref) return;
        engine::Vector3 p = ref->transform()->LocalPosition();
        ref->transform()->SetLocalPosition({p.x, 0, p.z});
    });
    mark.AppendInterval(0.02f);
    const engine::Vector3 p = t->LocalPosition();
    mark.Append(engine::TransformTweens::LocalMove(t, {p.x, kMarkRise, p.z}, 0.5f).SetEase(engine::Ease::InSine));
    mark.AppendInterval(0.5f);
    mark.AppendCallback([ref] {
        if (ref) ref->SetText("");
    });
    // Needed for the Kill calls here and in Hide, which look the sequence up by its text.
    mark.SetTarget(text);
}

// Serves both slot events, whose payload is the slot index. Any slot can change the numbers and
// the merge state, but only slot 0 plays the weapon animation; an event without a payload plays
// none.
void RoleView::OnSlotChange(const BaseEvent& evt) {
    UpdatePower();
    UpdateMerge();
    const int32_t* slot = evt.Payload<int32_t>();
    if (slot && *slot == 0) engine::Fire(PlayWeapon());
}

engine::Task<> RoleView::PlayWeapon() {
    const std::weak_ptr<void> alive = Alive();
    // Each call takes the next number. If a second change comes during the wait of call 1, the
    // counter is 2 when call 1 wakes, so it leaves without cutting off the newer animation.
    const uint32_t call = ++m_weaponCall;
    engine::SkeletonAnimation* spine = _roleSpine.Get();
    if (!spine) co_return;
    // Read before the wait, so that the animation and its duration belong to the same skin.
    const int32_t skin = RoleModel::Instance().GetWeaponSkill().second;
    spine->State()->SetAnimation(0, "idle_weapon_" + std::to_string(skin), false);
    co_await engine::DelayMs(WeaponAnimMs(skin));
    // A later weapon change plays its own; a hidden page does nothing more.
    if (alive.expired() || call != m_weaponCall) co_return;
    PlayIdle();
}

void RoleView::UpdateMerge() {
    const bool can = RoleModel::Instance().HasEquipMerge();
    if (_btnMerge) UIExtensions::SetGray(_btnMerge->gameObject(), !can);
    if (_mergeRed) _mergeRed->SetActive(can);
}

void RoleView::OnMergeClick() {
    if (!RoleModel::Instance().HasEquipMerge()) return;
    RoleModel::Instance().MergeEquip();
    engine::Fire(MergeRecheck());
}

// Checks the merge state once more shortly after a merge. The delay uses unscaled time, so it does
// not depend on the game's time scale.
engine::Task<> RoleView::MergeRecheck() {
    const std::weak_ptr<void> alive = Alive();
    co_await engine::DelayUnscaled(0.1f);
    if (!alive.expired()) UpdateMerge();
}

}  // namespace Hotfix
