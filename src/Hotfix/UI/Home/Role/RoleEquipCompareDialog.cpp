/*
 * Builds the comparison from two RoleEquipInfo blocks, of which the layout supplies only one.
 * ParseComponentExt clones that block into the _newRoleEquip holder, Refresh fills both with the
 * worn id as the common yardstick, and OnReplaceClick hands the swap to RoleModel and closes.
 */
#include "Hotfix/UI/Home/Role/RoleEquipCompareDialog.h"

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/RoleEquipCategoryConfig.h"
#include "Hotfix/Config/RoleEquipConfig.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "engine/Core/GameObject.h"

namespace Hotfix {

const ViewBind<RoleEquipCompareDialog> RoleEquipCompareDialog::kBindings[3] = {
    {"SafeArea/Content/btnClose", &RoleEquipCompareDialog::_btnClose},
    {"SafeArea/Content/btnReplace", &RoleEquipCompareDialog::_btnReplace},
    {"SafeArea/Content/newRoleEquip", &RoleEquipCompareDialog::_newRoleEquip},
};

namespace {
// Null when either the piece's row or its category row is absent, so callers need a single test.
const RoleEquipCategoryDef* CategoryOf(int32_t equipId) {
    const RoleEquipDef* def = RoleEquipConfig::Get(equipId);
    return def ? RoleEquipCategoryConfig::Get(def->Category) : nullptr;
}
}  // namespace

std::vector<BindingRow> RoleEquipCompareDialog::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    // The block's own paths are relative to it: "frame/icon" becomes
    // "SafeArea/Content/RoleEquipInfo/frame/icon".
    for (const BindingRow& r : RowsOf(RoleEquipInfo::kBindings)) rows.push_back({std::string(kInfoPath) + "/" + r.path, r.kind});
    return rows;
}

void RoleEquipCompareDialog::ParseComponent() {
    Bind(*this, kBindings);
    _currentEquipInfo = AttachSubView<RoleEquipInfo>(*this, kInfoPath);
}

void RoleEquipCompareDialog::ParseComponentExt() {
    // Both buttons are wired before the early returns below, so they still work when the second
    // block cannot be built; _newEquipInfo then stays null and Refresh skips it.
    ListenButton(_btnReplace.Get(), [this] { OnReplaceClick(); });
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    engine::RectTransform* holder = _newRoleEquip.Get();
    if (!holder || !_currentEquipInfo || !_currentEquipInfo->DisplayObject()) return;
    // Counting down keeps the indices still to come valid even if a destroyed child leaves the
    // list at once.
    for (int i = holder->ChildCount(); i-- > 0;) engine::Destroy(holder->GetChild(i)->gameObject());
    engine::GameObject* copy = engine::Instantiate(_currentEquipInfo->DisplayObject(), holder);
    if (!copy) return;
    engine::Transform* t = copy->transform();
    t->SetLocalPosition(engine::Vector3::Zero());
    t->SetLocalScale(engine::Vector3::One());
    t->SetLocalRotation(engine::Quaternion::Identity());
    auto info = std::make_unique<RoleEquipInfo>();
    if (!info->SetDisplayObject(copy)) return;
    _newEquipInfo = AddSubView(std::move(info));
}

void RoleEquipCompareDialog::Refresh(const engine::Args& arg) {
    _newEquipId = engine::ArgAt<int32_t>(arg, 0, 0);
    const RoleEquipCategoryDef* cfg = CategoryOf(_newEquipId);
    if (!cfg) {
        BaseLib::Logger::LogError("RoleEquipCompareDialog.Refresh() => the piece " + std::to_string(_newEquipId) +
                                  " lacks its equipment or category row");
        return;
    }
    const int32_t worn = RoleModel::Instance().GetSlotEquip(cfg->SlotIdx);
    // Equal ids switch the block's comparison off, so the worn piece shows neither the up nor the
    // down mark.
    if (_currentEquipInfo) _currentEquipInfo->Show(engine::MakeArgs(worn, worn));
    if (_newEquipInfo) _newEquipInfo->Show(engine::MakeArgs(_newEquipId, worn));
}

void RoleEquipCompareDialog::OnReplaceClick() {
    // A further tap while the dialog is closing must not run the swap again.
    if (IsClosing() || IsClosed()) return;
    const RoleEquipCategoryDef* cfg = CategoryOf(_newEquipId);
    if (cfg) RoleModel::Instance().ReplaceSlotEquip(cfg->SlotIdx, _newEquipId);
    CloseAlert();
}

}  // namespace Hotfix
