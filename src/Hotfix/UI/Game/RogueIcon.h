// One icon of the rogue-choice dialog's strip of skills taken in this battle, on a copy of the
// dialog's hidden template icon: the skill's picture (for the role hero's lines, the picture of the
// equipped weapon's skill), a frame by the count, and one or two stars, or the super star from three
// cards on. Sprite loads that finish after the icon was hidden or destroyed touch nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class RogueIcon : public UIBaseView {
public:
    static constexpr const char* kLayout = "Game/RogueDialog_RogueIcon";

    RogueIcon() : UIBaseView(kLayout) {}

    static const ViewBind<RogueIcon> kBindings[6];

    bool AutoShow() override { return false; }
    // Arguments: int32_t skill key, int32_t count.
    void Refresh(const engine::Args& arg) override;

    // The icon sprite of a skill key (role keys 2001..2003 by the weapon worn in role slot 0) and
    // the frame sprite of a count.
    static std::string IconSprite(int32_t skillKey);
    static const char* FrameSprite(int32_t count);

protected:
    void ParseComponent() override;

private:
    engine::Task<> UpdateView(int32_t key, int32_t count);

    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::GameObject> _star;
    engine::Ref<engine::GameObject> _star1;
    engine::Ref<engine::GameObject> _star2;
    engine::Ref<engine::GameObject> _superStar;
};

}  // namespace Hotfix
