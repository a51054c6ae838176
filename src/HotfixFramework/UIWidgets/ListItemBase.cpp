/*
 * Gives list rows their opacity, size, position and scale through the row's display object and
 * root rectangle; a row without them ignores changes and reports zero vectors.
 */
#include "HotfixFramework/UIWidgets/ListItemBase.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"

namespace Hotfix {

// ListView::Fill calls this after every fill, so the canvas group is added at most once and reused
// from then on.
void ListItemBase::SetAlpha(float alpha) {
    if (engine::GameObject* go = DisplayObject()) go->GetOrAddComponent<engine::CanvasGroup>()->SetAlpha(alpha);
}

engine::Vector2 ListItemBase::Size() const {
    engine::RectTransform* rect = RootRect();
    if (!rect) return {};
    const engine::Rect r = rect->GetRect();
    return {r.width, r.height};
}

void ListItemBase::SetSize(engine::Vector2 size) {
    engine::RectTransform* rect = RootRect();
    if (!rect) return;
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

engine::Vector2 ListItemBase::Position() const {
    engine::RectTransform* rect = RootRect();
    return rect ? rect->AnchoredPosition() : engine::Vector2{};
}

void ListItemBase::SetPosition(engine::Vector2 position) {
    if (engine::RectTransform* rect = RootRect()) rect->SetAnchoredPosition(position);
}

// Touches nothing but the scale, so text or images from the row object's previous index stay until
// the row class overwrites them.
void ListItemBase::Refresh(const engine::Args& arg) {
    (void)arg;
    if (engine::GameObject* go = DisplayObject()) go->transform()->SetLocalScale({1, 1, 1});
}

}  // namespace Hotfix
