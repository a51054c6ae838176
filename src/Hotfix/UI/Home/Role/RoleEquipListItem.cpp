/*
 * Shows one row of the bag by cutting its share out of the full id list and making a RoleEquipIcon
 * for each id from a hidden template. The icons belong to _icons, and each Refresh throws them
 * away and builds new ones.
 */
#include "Hotfix/UI/Home/Role/RoleEquipListItem.h"

#include "engine/Core/GameObject.h"

namespace Hotfix {

const ViewBind<RoleEquipListItem> RoleEquipListItem::kBindings[1] = {
    {"content", &RoleEquipListItem::_content},
};

RoleEquipListItem::~RoleEquipListItem() { ClearIcons(); }

void RoleEquipListItem::ParseComponent() {
    Bind(*this, kBindings);
    _roleEquipIcon = AttachSubView<RoleEquipIcon>(*this, "RoleEquipIcon");
}

void RoleEquipListItem::ParseComponentExt() {
    // The template serves only as the source for copies and is not itself a piece.
    if (_roleEquipIcon) _roleEquipIcon->Hide(true);
}

void RoleEquipListItem::ClearIcons() {
    for (std::unique_ptr<RoleEquipIcon>& icon : _icons)
        if (icon) icon->Dispose();
    _icons.clear();
}

// The icons are held in _icons and not added with AddSubView, so the call is passed on here; they
// are hidden whatever hideSubView says.
void RoleEquipListItem::Hide(bool hideSubView) {
    ListItemBase::Hide(hideSubView);
    for (std::unique_ptr<RoleEquipIcon>& icon : _icons)
        if (icon) icon->Hide(true);
}

void RoleEquipListItem::Refresh(const engine::Args& arg) {
    ListItemBase::Refresh(arg);
    // Without a list argument the row keeps the ids it had.
    if (const auto* list = engine::ArgPtr<std::vector<int32_t>>(arg, 0)) _list = *list;
    _idx = engine::ArgAt<int32_t>(arg, 1, 0);
    // The views are disposed before the loop below destroys what is left under content. The
    // template lies outside content and survives.
    ClearIcons();
    // Rows and icons carry their place in their names, so a path names one of them.
    if (engine::GameObject* go = DisplayObject()) go->SetName("RoleEquipListItem_" + std::to_string(_idx));
    engine::RectTransform* content = _content.Get();
    if (!content || !_roleEquipIcon || !_roleEquipIcon->DisplayObject()) return;
    for (int i = content->ChildCount(); i-- > 0;) engine::Destroy(content->GetChild(i)->gameObject());
    const auto count = static_cast<int32_t>(_list.size());
    for (int32_t i = 0; i < kPerRow; ++i) {
        const int32_t p = _idx * kPerRow + i;
        // Row 2 covers positions 2 * kPerRow to 3 * kPerRow - 1; the last row ends early when the
        // ids run out.
        if (p >= count) break;
        std::unique_ptr<RoleEquipIcon> icon = CopyOfTemplate<RoleEquipIcon>(*_roleEquipIcon, content);
        if (!icon) continue;
        icon->DisplayObject()->SetName("RoleEquipIcon_" + std::to_string(i));
        icon->Show(engine::MakeArgs(_list[static_cast<size_t>(p)], p));
        _icons.push_back(std::move(icon));
    }
}

}  // namespace Hotfix
