// The one widget with which every screen shows an item and its count: a square picture in a quality
// frame with "x<count>" under it, or, for role equipment (item type 5), the equipment frame with the
// category picture. Reward lists make one per entry with Create, then Show(item id, count).
//
// What callers rely on:
// - Order of use: await Create(parent), Show({id, count}), then optionally SetGray, SetSelect,
//   SetGlow or SetFrameQuality. A refresh clears selection and glow before its first sprite load, so
//   what is set after Show stays; with the atlas already loaded the refresh runs to its end inside
//   Show, so a frame set after Show stays too.
// - Create gives an icon ungreyed (a pooled layout may come back grey), parented at local position
//   zero and not yet shown; nullptr (logged by the resource manager) when the layout cannot be made,
//   or when the parent went away during the load (the layout goes back to its pool).
// - An item the item table lacks: the count text is written, selection and glow are cleared, the
//   pictures and groups stay as they were. Equipment without its role-equipment or category row
//   stops at that point. A sprite that cannot be loaded leaves its image without a picture.
// - Sprite loads that complete after the icon was hidden or disposed touch nothing.
// - No timers, no observed events. The caller owns the icon; clearing the parent returns the layout
//   to the pool (the icon's handles then read empty).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class ItemIcon : public UIBaseView {
public:
    static constexpr const char* kLayout = "Common/ItemIcon";
    static constexpr int32_t kEquipType = 5;

    ItemIcon() : UIBaseView(kLayout) {}

    static const ViewBind<ItemIcon> kBindings[9];

    static engine::Task<std::unique_ptr<ItemIcon>> Create(engine::RectTransform* parent);
    // Hides and disposes the icon and gives its layout back to the pool; the pointer is emptied.
    static void GiveBack(std::unique_ptr<ItemIcon>& icon);

    // Arguments: boxed int32_t item id, boxed int32_t count.
    void Refresh(const engine::Args& arg) override;
    void SetFrameQuality(int32_t quality);
    void SetGray(bool gray);
    void SetSelect(bool select);
    void SetGlow(bool glow);
    void ResetNumText(const std::string& text);
    void RestNumFontSize(float size);
    void HideIcon();
    void SetPosition(engine::Vector2 position);

    int32_t ItemId() const { return _itemId; }
    int32_t ItemNum() const { return _itemNum; }

protected:
    void ParseComponent() override;

private:
    engine::Task<> RefreshView();
    engine::Task<> LoadInto(engine::Ref<engine::Image> image, std::string atlas, std::string sprite, bool nativeSize);

    engine::Ref<engine::GameObject> _glow;
    engine::Ref<engine::GameObject> _item;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _num;
    engine::Ref<engine::GameObject> _select;
    engine::Ref<engine::GameObject> _equip;
    engine::Ref<engine::Image> _equipFrame;
    engine::Ref<engine::Image> _equipIcon;
    int32_t _itemId = 0;
    int32_t _itemNum = 0;
};

}  // namespace Hotfix
