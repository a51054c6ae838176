// A scroll view: the content rectangle moves inside the viewport (its own rectangle unless set;
// give the viewport a RectMask2D to clip) by drags, the wheel and code.
//   Horizontal / Vertical   the axes it scrolls along (a drag along a locked axis moves nothing)
//   MovementType            Unrestricted; Elastic (the content may be pulled past an edge, with
//                           growing resistance, and springs back in about `Elasticity` seconds);
//                           Clamped (never past an edge)
//   Inertia                 after a release the content keeps the drag's velocity, slowing by
//                           `DecelerationRate` per second (0.135: to 13.5 % after one second), until
//                           below 1 unit per second
// Movement runs in LateUpdate on unscaled time, so it goes on while the game is paused.
// OnValueChanged gets the normalised position whenever the content moved or the content or viewport
// bounds changed since the last frame. The normalised position is 0 at the left / bottom edge and 1
// at the right / top edge of the content.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"
#include "engine/Core/Object.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/UIEvent.h"

namespace engine {

class RectTransform;

class ScrollRect : public ComponentT<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content);
    RectTransform* Viewport() const;  // the set viewport, else the own rectangle
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    MovementType GetMovementType() const { return m_movementType; }
    void SetMovementType(MovementType t) { m_movementType = t; }
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float seconds) { m_elasticity = seconds; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float r) { m_decelerationRate = math::Clamp01(r); }
    float ScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float s) { m_scrollSensitivity = s; }

    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(Vector2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = {}; }
    bool IsDragging() const { return m_dragging; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    UIEvent<Vector2>& OnValueChanged() { return m_onValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const CloneMap& map) override;

private:
    struct Bounds2 {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
        bool operator==(const Bounds2&) const = default;
    };
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalized(float value, int axis);
    void UpdatePrevData();
    float NormalizedOnAxis(int axis) const;

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movementType = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1;
    UIEvent<Vector2> m_onValueChanged;

    Vector2 m_velocity;
    bool m_dragging = false;
    bool m_scrolling = false;
    Vector2 m_pointerStartLocal;
    Vector2 m_contentStartPosition;
    mutable Bounds2 m_viewBounds;
    mutable Bounds2 m_contentBounds;
    Bounds2 m_prevViewBounds;
    Bounds2 m_prevContentBounds;
    Vector2 m_prevPosition;
};

}  // namespace engine
