/*
 * Draws one slot from the role model in a coroutine, started anew by each show and each slot
 * event. The level text is set at once; the frame and the picture then load one after the other,
 * and the red dot comes last. The index stored by Refresh ties it together, since both the drawing
 * and the dialog opened by a tap read it.
 */
#include "Hotfix/UI/Home/Role/RoleEquipSlot.h"

#include "Hotfix/Config/RoleEquipCategoryConfig.h"
#include "Hotfix/Config/RoleEquipConfig.h"
#include "Hotfix/Data/Role/Event/RoleEvent.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Home/Role/RoleEquipDialog.h"

namespace Hotfix {

const ViewBind<RoleEquipSlot> RoleEquipSlot::kBindings[5] = {
    {"btnContent", &RoleEquipSlot::_btnContent},
    {"btnContent/frame", &RoleEquipSlot::_frame},
    {"btnContent/frame/icon", &RoleEquipSlot::_icon},
    {"btnContent/level", &RoleEquipSlot::_level},
    {"btnContent/red", &RoleEquipSlot::_red},
};

void RoleEquipSlot::ParseComponent() { Bind(*this, kBindings); }

void RoleEquipSlot::ParseComponentExt() {
    ListenButton(_btnContent.Get(), [this] {
        // The index is read at the tap, so a slot shown with index 2 after this listener was made
        // still opens the dialog for slot 2.
        AlertDialogView::Launch(std::make_shared<RoleEquipDialog>(), engine::MakeArgs(_slotIdx));
    });
}

std::vector<EventObserver> RoleEquipSlot::EventObservers() {
    RoleModel* role = &RoleModel::Instance();
    return {
        {role, RoleEvent::SlotLevelChange, {this, &RoleEquipSlot::OnSlotEvent}},
        {role, RoleEvent::SlotEquipChange, {this, &RoleEquipSlot::OnSlotEvent}},
    };
}

void RoleEquipSlot::Refresh(const engine::Args& arg) {
    // Without an argument the slot keeps the index it already has.
    _slotIdx = engine::ArgAt<int32_t>(arg, 0, _slotIdx);
    engine::Fire(UpdateView());
}

engine::Task<> RoleEquipSlot::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    RoleModel& role = RoleModel::Instance();
    if (_level) _level->SetText("Lv." + std::to_string(role.GetSlotLevel(_slotIdx)));
    const RoleEquipDef* def = RoleEquipConfig::Get(role.GetSlotEquip(_slotIdx));
    const RoleEquipCategoryDef* cfg = def ? RoleEquipCategoryConfig::Get(def->Category) : nullptr;
    if (!def || !cfg) co_return;
    const std::string icon = cfg->Icon;
    co_await SpriteInto(_frame, RoleEquipDialog::kAtlas, RoleEquipDialog::FrameSprite(def->Quality), false, alive);
    // Once the token has expired no member may be touched, so it is tested after each load.
    if (alive.expired()) co_return;
    co_await SpriteInto(_icon, RoleEquipDialog::kAtlas, icon, true, alive);
    if (alive.expired()) co_return;
    if (_red) _red->SetActive(RoleModel::Instance().CheckLevelUp(_slotIdx));
}

}  // namespace Hotfix
