// A lighter item widget made synchronously: the item picture, a plain count and an optional
// skeletal-animation decoration under "content/spine". Make one with Create (not parented, not
// shown) or AddIcon (parented at local position zero and shown with the item id and count).
//
// What callers rely on: an item the item table lacks changes nothing; the count is written in plain
// decimal digits without a prefix; the decoration and the count's visibility are only changed by
// HideSpine and SetNumActive. A sprite load that completes after the icon was hidden or disposed
// touches nothing. No timers, no observed events. The caller owns the icon.
#pragma once

#include <cstdint>
#include <memory>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class RewardIcon : public UIBaseView {
public:
    static constexpr const char* kLayout = "Common/RewardIcon";

    RewardIcon() : UIBaseView(kLayout) {}

    static const ViewBind<RewardIcon> kBindings[4];

    // nullptr (logged by the resource manager) when the layout cannot be made.
    static std::unique_ptr<RewardIcon> Create();
    static std::unique_ptr<RewardIcon> AddIcon(engine::RectTransform* parent, int32_t itemId, int32_t count);

    // Arguments: boxed int32_t item id, boxed int32_t count.
    void Refresh(const engine::Args& arg) override;
    engine::RectTransform* ContentTransform() const { return _content.Get(); }
    void SetNum(int32_t value);
    void SetNumActive(bool active);
    void HideSpine();
    void SetGray(bool gray);
    void SetPosition(engine::Vector2 position);

    int32_t ItemId() const { return _itemId; }
    int32_t ItemNum() const { return _itemNum; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override {}

private:
    engine::Task<> RefreshView();

    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::GameObject> _spine;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _num;
    int32_t _itemId = 0;
    int32_t _itemNum = 0;
};

}  // namespace Hotfix
