// One spare piece in the role screen's bag: its frame of its quality, its category picture and a
// corner mark when it is of higher quality than the piece worn in its slot. Tapping it opens the
// compare dialog. A copy of its row's icon template, shown with [equipment id, bag position].
// Main thread only.
#pragma once

#include <cstdint>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class RoleEquipIcon : public UIBaseView {
public:
    static constexpr const char* kLayout = "Role/RoleView_RoleEquipIcon";

    RoleEquipIcon() : UIBaseView(kLayout) {}

    static const ViewBind<RoleEquipIcon> kBindings[4];

    // The piece's quality is above that of the piece worn in its category's slot.
    static bool IsBetterThanWorn(int32_t equipId);

    bool AutoShow() override { return false; }
    void Refresh(const engine::Args& arg) override;
    engine::Task<> UpdateView();
    int32_t EquipId() const { return _equipId; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::GameObject> _corner;
    engine::Ref<engine::Button> _button;
    int32_t _equipId = 0;
};

}  // namespace Hotfix
