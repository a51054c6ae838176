// One equipment block of the compare dialog: a piece's frame, picture, coloured name, attribute
// value at its slot's level and the four quality bonuses of its category; a spare piece also
// shows whether its value is above (up) or below (down) that of the piece worn in its slot.
// Shown with [equipment id, id worn in its slot].
// Main thread only.
#pragma once

#include <cstdint>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class RoleEquipInfo : public UIBaseView {
public:
    static constexpr const char* kLayout = "Role/RoleEquipCompareDialog_RoleEquipInfo";

    RoleEquipInfo() : UIBaseView(kLayout) {}

    static const ViewBind<RoleEquipInfo> kBindings[13];

    bool AutoShow() override { return false; }
    void Refresh(const engine::Args& arg) override;
    engine::Task<> UpdateView();

protected:
    void ParseComponent() override;

private:
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _name;
    engine::Ref<engine::TextGraphic> _attrName;
    engine::Ref<engine::TextGraphic> _attrValue;
    engine::Ref<engine::GameObject> _down;
    engine::Ref<engine::TextGraphic> _downValue;
    engine::Ref<engine::GameObject> _up;
    engine::Ref<engine::TextGraphic> _upValue;
    engine::Ref<engine::GameObject> _skill1;
    engine::Ref<engine::GameObject> _skill2;
    engine::Ref<engine::GameObject> _skill3;
    engine::Ref<engine::GameObject> _skill4;
    int32_t _equipId = 0;
    int32_t _slotEquipId = 0;
    uint32_t m_fill = 0;
};

}  // namespace Hotfix
