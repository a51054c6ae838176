/*
 * Shows one item by its id and count. Refresh stores both and starts RefreshView without waiting
 * for it; that writes the text, picks the equipment or the ordinary group and loads the pictures
 * in turn. Every load goes through LoadInto, which passes on the token of the current showing, so
 * a late sprite cannot land on an icon that has since been hidden or reused.
 */
#include "Hotfix/UI/Icon/ItemIcon.h"

#include "Hotfix/UI/Common/SpriteInto.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Config/RoleEquipCategoryConfig.h"
#include "Hotfix/Config/RoleEquipConfig.h"
#include "Hotfix/UI/Common/ViewConstruct.h"
#include "HotfixFramework/Extensions/UIExtensions.h"

namespace Hotfix {

const ViewBind<ItemIcon> ItemIcon::kBindings[9] = {
    {"glow", &ItemIcon::_glow},
    {"item", &ItemIcon::_item},
    {"item/Image", &ItemIcon::_image},
    {"item/icon", &ItemIcon::_icon},
    {"num", &ItemIcon::_num},
    {"select", &ItemIcon::_select},
    {"equip", &ItemIcon::_equip},
    {"equip/equipFrame", &ItemIcon::_equipFrame},
    {"equip/equipFrame/equipIcon", &ItemIcon::_equipIcon},
};

namespace {
constexpr const char* kIconAtlas = "Icon";
constexpr const char* kRoleAtlas = "Role";

// An empty handle is skipped, so callers need not test whether the layout is still there.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

engine::Task<std::unique_ptr<ItemIcon>> ItemIcon::Create(engine::RectTransform* parent) {
    std::unique_ptr<ItemIcon> icon = co_await ConstructView<ItemIcon>(kLayout, parent);
    if (icon) icon->SetGray(false);  // a pooled layout may come back grey
    co_return icon;
}

void ItemIcon::GiveBack(std::unique_ptr<ItemIcon>& icon) {
    if (!icon) return;
    // Read before Dispose, since the object is handed to the pool after it.
    engine::GameObject* object = icon->DisplayObject();
    icon->Hide(true);
    icon->Dispose();
    BaseLib::ResourceManager::CollectObj(object, false);
    icon.reset();
}

void ItemIcon::ParseComponent() { Bind(*this, kBindings); }

void ItemIcon::Refresh(const engine::Args& arg) {
    const int32_t* id = engine::ArgPtr<int32_t>(arg, 0);
    const int32_t* num = engine::ArgPtr<int32_t>(arg, 1);
    // Both arguments are checked before either is stored, so a bad call cannot pair a new id with
    // an old count.
    if (!id || !num) {
        BaseLib::Logger::LogError("ItemIcon.Refresh() => expected an item id and a count (two int32), got " +
                                  std::to_string(arg.size()) + " arguments; the icon is left as it was");
        return;
    }
    _itemId = *id;
    _itemNum = *num;
    engine::Fire(RefreshView());
}

engine::Task<> ItemIcon::RefreshView() {
    // Taken before the first wait, so that it stands for this showing and not a later one.
    const std::weak_ptr<void> alive = Alive();
    const ItemDef* def = ItemConfig::Get(_itemId);
    ResetNumText("x" + std::to_string(_itemNum));
    // Undoes an earlier HideIcon, so a reused icon has its picture again.
    if (_icon) _icon->gameObject()->SetActive(true);
    SetActive(_select, false);
    SetActive(_glow, false);
    if (!def) co_return;
    const bool equip = def->Type == kEquipType;
    // Exactly one of the two groups is switched on, which also clears what an earlier item of the
    // other sort left visible.
    SetActive(_item, !equip);
    SetActive(_equip, equip);
    if (equip) {
        const RoleEquipDef* row = RoleEquipConfig::Get(_itemId);
        if (!row) co_return;
        // Equipment frames are numbered from 0 (quality 1 uses frame 0), ordinary frames by quality.
        co_await LoadInto(_equipFrame, kRoleAtlas, "UI_zb_card" + std::to_string(row->Quality - 1), false);
        // If the icon was hidden during the frame's load, the category picture is not even
        // requested.
        if (alive.expired()) co_return;
        const RoleEquipCategoryDef* category = RoleEquipCategoryConfig::Get(row->Category);
        if (!category) co_return;
        co_await LoadInto(_equipIcon, kRoleAtlas, category->Icon, true);
        co_return;
    }
    // Copied now so that the table row is not read after the wait.
    const int32_t quality = def->Quality;
    co_await LoadInto(_icon, kIconAtlas, def->Icon, true);
    if (alive.expired()) co_return;
    // Requested only after the picture has loaded. If that load had to wait, this replaces a frame
    // the caller set in the meantime.
    SetFrameQuality(quality);
}

// The parameters are taken by value because the coroutine can outlive the call: SetFrameQuality
// starts it with a temporary string and does not wait.
engine::Task<> ItemIcon::LoadInto(engine::Ref<engine::Image> image, std::string atlas, std::string sprite,
                                  bool nativeSize) {
    // The icon may be hidden, disposed or given back to its pool meanwhile: the showing's token says.
    co_await SpriteInto(std::move(image), std::move(atlas), std::move(sprite), nativeSize, Alive());
}

void ItemIcon::SetFrameQuality(int32_t quality) {
    engine::Fire(LoadInto(_image, kIconAtlas, "UI_cp_card" + std::to_string(quality), false));
}

void ItemIcon::SetGray(bool gray) { UIExtensions::SetGray(DisplayObject(), gray); }

void ItemIcon::SetSelect(bool select) { SetActive(_select, select); }

void ItemIcon::SetGlow(bool glow) { SetActive(_glow, glow); }

// A text set here lasts until the next valid Refresh, which writes "x" and the count again.
void ItemIcon::ResetNumText(const std::string& text) {
    if (_num) _num->SetText(text);
}

void ItemIcon::RestNumFontSize(float size) {
    if (_num) _num->SetFontSize(size);
}

// Only the picture goes; the frame and the count stay visible.
void ItemIcon::HideIcon() {
    if (_icon) _icon->gameObject()->SetActive(false);
}

void ItemIcon::SetPosition(engine::Vector2 position) {
    if (engine::RectTransform* rect = RootRect()) rect->SetAnchoredPosition(position);
}

}  // namespace Hotfix
