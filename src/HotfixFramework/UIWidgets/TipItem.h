// One floating tip of the tip window: shows its text at the tip area, fades in, rises to y = 500
// with a sine ease-out over 2 s (on real time, so it runs the same while the game is paused or
// slowed), fades out from 1.8 s and at 2 s hides and hands itself back (OnRecycleItem) for reuse.
// It lives in the tip window's layout (the template "SafeArea/items/TipItem" and its copies); a
// parent's Show never shows it.
#pragma once

#include <functional>

#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Tweens/TweenSequence.h"

namespace engine {
class TextGraphic;
}

namespace Hotfix {

class TipItem : public UIBaseView {
public:
    static constexpr float kRiseTo = 500;
    static constexpr float kLifetime = 2.0f;

    TipItem() : UIBaseView("System/TipWindow_TipItem") {}

    bool AutoShow() override { return false; }
    void Refresh(const engine::Args& arg) override;

    std::function<void(TipItem&)> OnRecycleItem;
    engine::TextGraphic* TitleText() const { return _titleText.Get(); }

protected:
    void ParseComponent() override;

private:
    engine::Ref<engine::TextGraphic> _titleText;
    engine::TweenSequence m_anim;
};

}  // namespace Hotfix
