// One of the role hero's four equipment slots on the role screen: the worn piece's frame of its
// quality and its category picture, the slot's level and a red dot while the slot's material is
// enough for its next level. Slot 0 is bound to the role screen's layout; the other three are
// copies of it. Tapping a slot opens its slot dialog.
//
// A slot whose worn piece has no equipment or category row shows its level only; its pictures and
// red dot keep what they showed. Every role slot event (whatever slot it names) refreshes it.
// Main thread only.
#pragma once

#include <cstdint>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class RoleEquipSlot : public UIBaseView {
public:
    static constexpr const char* kLayout = "Role/RoleView_RoleEquipSlot";

    RoleEquipSlot() : UIBaseView(kLayout) {}

    static const ViewBind<RoleEquipSlot> kBindings[5];

    std::vector<EventObserver> EventObservers() override;
    bool AutoShow() override { return false; }
    // Arguments: boxed int32_t slot index.
    void Refresh(const engine::Args& arg) override;
    engine::Task<> UpdateView();
    int32_t SlotIdx() const { return _slotIdx; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void OnSlotEvent(const BaseEvent&) { engine::Fire(UpdateView()); }

    engine::Ref<engine::Button> _btnContent;
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _level;
    engine::Ref<engine::GameObject> _red;
    int32_t _slotIdx = 0;
};

}  // namespace Hotfix
