// The compare dialog of the role screen: the piece worn in a slot and a spare piece of that slot
// side by side (two RoleEquipInfo blocks), the spare one marked better or worse, and the swap.
// Launched with [spare equipment id]; closes after a swap. It observes no event.
// Main thread only.
#pragma once

#include <cstdint>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "Hotfix/UI/Home/Role/RoleEquipInfo.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"

namespace Hotfix {

class RoleEquipCompareDialog : public AlertDialogView {
public:
    static constexpr const char* kLayout = "Role/RoleEquipCompareDialog";
    static constexpr const char* kInfoPath = "SafeArea/Content/RoleEquipInfo";

    RoleEquipCompareDialog() : AlertDialogView(kLayout) {}

    static const ViewBind<RoleEquipCompareDialog> kBindings[3];
    static std::vector<BindingRow> LayoutRows();

    // Arguments: boxed int32_t spare equipment id.
    void Refresh(const engine::Args& arg) override;
    void OnReplaceClick();
    int32_t NewEquipId() const { return _newEquipId; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::Button> _btnClose;
    engine::Ref<engine::Button> _btnReplace;
    engine::Ref<engine::RectTransform> _newRoleEquip;
    RoleEquipInfo* _currentEquipInfo = nullptr;
    RoleEquipInfo* _newEquipInfo = nullptr;
    int32_t _newEquipId = 0;
};

}  // namespace Hotfix
