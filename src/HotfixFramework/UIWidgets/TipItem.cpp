/*
 * Plays one showing of a tip: Refresh sets the text, fades the tip in while it rises, fades it
 * out, then hides it and offers it for reuse.
 */
#include "HotfixFramework/UIWidgets/TipItem.h"

#include <string>

#include "BaseLib/UI/UIExtensions.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/TextGraphic.h"

namespace Hotfix {

void TipItem::ParseComponent() { _titleText = Find<engine::TextGraphic>("TitleText"); }

void TipItem::Refresh(const engine::Args& arg) {
    UIBaseView::Refresh(arg);
    engine::RectTransform* root = RootRect();
    if (!root) return;
    if (engine::TextGraphic* text = _titleText.Get()) text->SetText(engine::ArgAt<std::string>(arg, 0));
    root->SetLocalPosition({0, 0, 0});
    // A reused tip may still have an earlier sequence, whose end callback would hide the new
    // showing too soon.
    m_anim.Kill();
    // The fades run on the tweening library's default clock, the rise and the end on real time.
    BaseLib::UIExtensions::DoFadeIn(root, 0.3f);
    std::weak_ptr<void> alive = Alive();
    m_anim = engine::Tweens::Sequence();
    m_anim.SetUpdate(true).LinkTo(*root);
    m_anim.Insert(0, engine::TransformTweens::LocalMove(root, {0, kRiseTo, 0}, kLifetime).SetEase(engine::Ease::OutSine));
    // The fade of 0.2 s starts at 1.8 s and so ends at about 2 s.
    m_anim.InsertCallback(1.8f, [this, alive] {
        if (!alive.expired() && RootRect()) BaseLib::UIExtensions::DoFadeOut(RootRect(), 0.2f);
    });
    m_anim.InsertCallback(kLifetime, [this, alive] {
        if (alive.expired()) return;
        // Hidden before the callback, so the receiver may show the same tip again at once.
        Hide(true);
        if (OnRecycleItem) OnRecycleItem(*this);
    });
}

}  // namespace Hotfix
