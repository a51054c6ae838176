/*
 * Turns a map of attribute changes into coloured text lines on a plate sized to fit, then plays a
 * timed swell and shrink that ends by hiding the view. Refresh checks its argument and hands it to
 * PlayAnim, which sets plate and text before starting the tween sequence. The root rectangle is
 * the target by which PlayAnim and Hide kill a sequence still running.
 */
#include "Hotfix/UI/Home/CardView/AttributeChangeTips.h"

#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/UI/Home/CardView/CardDetailDialog.h"
#include "engine/Tweens/TransformTweens.h"
#include "engine/Tweens/Tweens.h"

namespace Hotfix {

const ViewBind<AttributeChangeTips> AttributeChangeTips::kBindings[2] = {
    {"node/bg", &AttributeChangeTips::_bg},
    {"node/attrText", &AttributeChangeTips::_attrText},
};

void AttributeChangeTips::ParseComponent() { Bind(*this, kBindings); }

void AttributeChangeTips::Refresh(const engine::Args& arg) {
    const Game::AttributeMap* changes = engine::ArgPtr<Game::AttributeMap>(arg, 0);
    if (!changes) {
        BaseLib::Logger::LogError("AttributeChangeTips.Refresh() => expected the attribute changes; nothing to show");
        return;
    }
    PlayAnim(*changes);
}

void AttributeChangeTips::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    if (RootRect()) engine::Tweens::Kill(RootRect());
}

void AttributeChangeTips::PlayAnim(const Game::AttributeMap& changes) {
    const int32_t count = changes.Count();
    // Three changes give 3 x 60 + 100 = 280 units of height.
    if (_bg) _bg->SetSizeDelta({kPlateWidth, static_cast<float>(count) * kLineHeight + kPlatePadding});
    std::string lines;
    for (int32_t i = 0; i < count; ++i) {
        const Game::AttributeMap::Entry& e = changes.At(i);
        const std::string name = CardDetailDialog::GetAttributeName(e.type);
        // A fall brings its minus sign from the number itself; a rise needs its plus added.
        if (e.value > 0)
            lines += "<color=green>+" + CardDetailDialog::GetPercent(e.value) + "</color>" + name + "\n";
        else
            lines += "<color=red>" + CardDetailDialog::GetPercent(e.value) + "</color>" + name + "\n";
    }
    if (_attrText) _attrText->SetText(lines);
    engine::RectTransform* rect = RootRect();
    if (!rect) return;
    engine::Tweens::Kill(rect);
    // An earlier run may have left the scale at zero, which would keep the new lines invisible.
    rect->SetLocalScale({1, 1, 1});
    engine::TweenSequence seq = engine::Tweens::Sequence();
    seq.AppendInterval(1.0f);
    seq.Append(engine::TransformTweens::Scale(rect, {1.2f, 1.2f, 1.2f}, 0.1f));
    seq.AppendInterval(0.2f);
    seq.Append(engine::TransformTweens::Scale(rect, {0, 0, 0}, 0.2f));
    seq.AppendInterval(0.3f);
    // The view may be gone when the sequence ends, so alive is tested before this is used.
    seq.AppendCallback([this, alive = Alive()] {
        if (!alive.expired()) Hide(true);
    });
    seq.LinkTo(*rect);
    seq.SetTarget(rect);
}

}  // namespace Hotfix
