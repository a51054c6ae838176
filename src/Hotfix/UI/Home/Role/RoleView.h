// The role tab of the home window: the player's own role hero as a figure, its four equipment
// slots (RoleEquipSlot, a 2 x 2 grid mirrored about the slot container's vertical axis, rows 290
// units apart), attack, power and attack speed, the bag of spare pieces (RoleEquipListView) and
// the merge button. A view over the role model: it follows the role events, so equipping,
// levelling and merging show at once.
//
// What callers rely on:
// - A page: the home window (or a test) gives it its layout ("Role/RoleView") and shows it with
//   any arguments. It can be made and shown on its own.
// - The first showing after creation sets the numbers at once; later changes count over 0.5 s and
//   float the change above the number (green and signed when it rose, red when it fell).
// - The merge is guarded here: with nothing to merge a tap does nothing.
// - Shown(): the page that is shown now, or nullptr (the scripted player looks at it).
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Role/RoleEquipListView.h"
#include "Hotfix/UI/Home/Role/RoleEquipSlot.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"

namespace engine {
class SkeletonAnimation;
}

namespace Hotfix {

class RoleView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Role/RoleView";
    static constexpr const char* kSlotPath = "SafeArea/top/slots/RoleEquipSlot";
    static constexpr const char* kListPath = "SafeArea/bot/RoleEquipListView";
    static constexpr float kRowGap = 290.0f;
    static constexpr float kCountTime = 0.5f;

    RoleView() : UIBaseView(kLayout) {}
    ~RoleView() override;

    static const ViewBind<RoleView> kBindings[10];
    static std::vector<BindingRow> LayoutRows();

    // Slot i's local position inside the slot container, from slot 0's (x, y, z).
    static engine::Vector3 SlotPosition(int32_t slot, engine::Vector3 first);
    // Attack shown and power: A truncated, and A x 100 + S x 2000 truncated.
    static int32_t AttackOf(float attack) { return static_cast<int32_t>(attack); }
    static int32_t PowerOf(float attack, float speed) { return static_cast<int32_t>(attack * 100.0f + speed * 2000.0f); }
    // The change mark's text: "+{v}" above 0, else the plain value.
    static std::string ChangeText(float value);
    // How long the weapon animation of a skin plays before the idle loop comes back (ms).
    static int WeaponAnimMs(int32_t skin);

    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void DoRegisterEvents() override;

    void UpdatePower();
    void UpdateMerge();
    void PlayValueChange(engine::TextGraphic* text, float value);
    void OnMergeClick();

    const std::vector<RoleEquipSlot*>& Slots() const { return _slotList; }
    RoleEquipListView* ListView() const { return _roleEquipListView; }
    static RoleView* Shown();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnSlotChange(const BaseEvent& evt);
    void OnEquipChange(const BaseEvent&) { UpdateMerge(); }
    void PlayIdle();
    engine::Task<> PlayWeapon();
    engine::Task<> MergeRecheck();

    engine::Ref<engine::RectTransform> _slots;
    engine::Ref<engine::TextGraphic> _hpText;
    engine::Ref<engine::TextGraphic> _hpTextTips;
    engine::Ref<engine::TextGraphic> _attackText;
    engine::Ref<engine::TextGraphic> _attackTextTips;
    engine::Ref<engine::TextGraphic> _powerText;
    engine::Ref<engine::TextGraphic> _powerTextTips;
    engine::Ref<engine::GameObject> _role;
    engine::Ref<engine::Button> _btnMerge;
    engine::Ref<engine::GameObject> _mergeRed;
    RoleEquipSlot* _roleEquipSlot = nullptr;
    RoleEquipListView* _roleEquipListView = nullptr;
    engine::Ref<engine::SkeletonAnimation> _roleSpine;
    std::vector<RoleEquipSlot*> _slotList;
    int32_t _lastAttack = 0;
    int32_t _lastPower = 0;
    float _lastSpeed = 0;
    uint32_t m_weaponCall = 0;
};

}  // namespace Hotfix
