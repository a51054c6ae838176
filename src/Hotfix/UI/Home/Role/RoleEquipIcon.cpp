/*
 * Draws one bag piece from its config rows and opens RoleEquipCompareDialog for it on a tap.
 * Refresh stores the id that both the drawing coroutine and the tap handler read.
 */
#include "Hotfix/UI/Home/Role/RoleEquipIcon.h"

#include "Hotfix/Config/RoleEquipCategoryConfig.h"
#include "Hotfix/Config/RoleEquipConfig.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "Hotfix/UI/Home/Role/RoleEquipCompareDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipDialog.h"

namespace Hotfix {

const ViewBind<RoleEquipIcon> RoleEquipIcon::kBindings[4] = {
    {"frame", &RoleEquipIcon::_frame},
    {"frame/icon", &RoleEquipIcon::_icon},
    {"frame/corner", &RoleEquipIcon::_corner},
    {"", &RoleEquipIcon::_button},
};

bool RoleEquipIcon::IsBetterThanWorn(int32_t equipId) {
    const RoleEquipDef* def = RoleEquipConfig::Get(equipId);
    const RoleEquipCategoryDef* cfg = def ? RoleEquipCategoryConfig::Get(def->Category) : nullptr;
    if (!cfg) return false;
    const RoleEquipDef* worn = RoleEquipConfig::Get(RoleModel::Instance().GetSlotEquip(cfg->SlotIdx));
    // Strictly higher quality only: against a worn 3, a spare 3 gets no mark and a 4 does. A worn
    // piece without a row counts as 0. Attribute values play no part, so a marked piece can still
    // show the down mark in RoleEquipInfo.
    return def->Quality > (worn ? worn->Quality : 0);
}

void RoleEquipIcon::ParseComponent() { Bind(*this, kBindings); }

void RoleEquipIcon::ParseComponentExt() {
    ListenButton(_button.Get(), [this] {
        // The id is read at the tap, not when the listener is added, so this one listener serves
        // whichever piece was shown last.
        AlertDialogView::Launch(std::make_shared<RoleEquipCompareDialog>(), engine::MakeArgs(_equipId));
    });
}

void RoleEquipIcon::Refresh(const engine::Args& arg) {
    _equipId = engine::ArgAt<int32_t>(arg, 0, 0);
    engine::Fire(UpdateView());
}

engine::Task<> RoleEquipIcon::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    const RoleEquipDef* def = RoleEquipConfig::Get(_equipId);
    const RoleEquipCategoryDef* cfg = def ? RoleEquipCategoryConfig::Get(def->Category) : nullptr;
    // A piece without its rows shows the template's look.
    if (!def || !cfg) co_return;
    if (_corner) _corner->SetActive(IsBetterThanWorn(_equipId));
    // Copied before the first wait, so the row is not needed once the frame has loaded.
    const std::string icon = cfg->Icon;
    co_await SpriteInto(_frame, RoleEquipDialog::kAtlas, RoleEquipDialog::FrameSprite(def->Quality), false, alive);
    // RoleEquipListItem disposes its icons whenever a row is refilled, so a load can well end
    // after this icon is gone.
    if (alive.expired()) co_return;
    co_await SpriteInto(_icon, RoleEquipDialog::kAtlas, icon, true, alive);
}

}  // namespace Hotfix
