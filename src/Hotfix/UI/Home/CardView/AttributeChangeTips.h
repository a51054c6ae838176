// The pop-up over the card grid that lists how the formation's attributes changed after a deploy,
// recall, replace or level-up: one line per changed attribute, green with a "+" for a rise, red for
// a fall; it holds for a second, swells and shrinks away, then hides. Bound to the card view's child
// "SafeArea/center/AttributeChangeTips"; shown with one argument, the change of each attribute
// (Game::AttributeMap, in the model's order).
//
// What callers rely on: a change while it shows restarts the sequence from full size with the new
// lines; its tweens target the pop-up's rectangle and are killed on hide.
// Main thread only.
#pragma once

#include "Game/Data/AttributeMap.h"
#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class AttributeChangeTips : public UIBaseView {
public:
    static constexpr const char* kLayout = "Card/CardView_AttributeChangeTips";
    static constexpr float kPlateWidth = 2060;
    static constexpr float kLineHeight = 60;
    static constexpr float kPlatePadding = 100;

    AttributeChangeTips() : UIBaseView(kLayout) {}

    static const ViewBind<AttributeChangeTips> kBindings[2];

    bool AutoShow() override { return false; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void PlayAnim(const Game::AttributeMap& changes);

protected:
    void ParseComponent() override;

private:
    engine::Ref<engine::RectTransform> _bg;
    engine::Ref<engine::TextGraphic> _attrText;
};

}  // namespace Hotfix
