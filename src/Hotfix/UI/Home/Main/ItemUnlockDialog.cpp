/*
 * Fills the booster pop-up from the item id in its arguments: the atlas picture first, then the
 * name and description from the item table. When the dialog is destroyed it runs the close
 * callback, which lets the opener continue.
 */
#include "Hotfix/UI/Home/Main/ItemUnlockDialog.h"

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/UI/Common/SpriteInto.h"

namespace Hotfix {

const ViewBind<ItemUnlockDialog> ItemUnlockDialog::kBindings[5] = {
    {"SafeArea/Content/item_f/item/icon", &ItemUnlockDialog::_icon},
    {"SafeArea/Content/item_f/item/num", &ItemUnlockDialog::_num},
    {"SafeArea/Content/tips/name", &ItemUnlockDialog::_name},
    {"SafeArea/Content/tips/desc", &ItemUnlockDialog::_desc},
    {"SafeArea/Content/btnClose", &ItemUnlockDialog::_btnClose},
};

std::string ItemUnlockDialog::BoosterSprite(int32_t itemId) {
    switch (itemId) {
        case 11: return "TF_1";
        case 12: return "TF_2";
        case 13: return "TF_3";
        case 14: return "TF_4";
        default: return "";
    }
}

void ItemUnlockDialog::ParseComponent() { Bind(*this, kBindings); }

void ItemUnlockDialog::ParseComponentExt() { ListenButton(_btnClose.Get(), [this] { CloseAlert(); }); }

void ItemUnlockDialog::Refresh(const engine::Args& arg) {
    _id = engine::ArgAt<int32_t>(arg, 0, 0);
    engine::Fire(UpdateView());
}

engine::Task<> ItemUnlockDialog::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    co_await SpriteInto(_icon, "Icon", BoosterSprite(_id), true, alive);
    // The dialog may have closed while the picture loaded, so its texts are left alone then.
    if (alive.expired()) co_return;
    const ItemDef* row = ItemConfig::Get(_id);
    // An id without a table row is logged and the texts keep what they had.
    if (!row) {
        BaseLib::Logger::LogError("ItemUnlockDialog.UpdateView() => item " + std::to_string(_id) + " is not in the item table");
        co_return;
    }
    if (_name) _name->SetText(row->Name);
    if (_desc) _desc->SetText(row->Description);
}

void ItemUnlockDialog::OnDestroy() {
    // The callback is moved out before it runs, so it cannot run twice. A moved-from std::function
    // has an unspecified state, hence the explicit reset.
    if (std::function<void()> callback = std::move(_closeCallback)) {
        _closeCallback = nullptr;
        callback();
    }
}

}  // namespace Hotfix
