#include "engine/UI/Selectable.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/Image.h"

namespace engine {

Selectable::Selectable(const Selectable& o)
    : ComponentT<Selectable>(o),
      m_interactable(o.m_interactable),
      m_transition(o.m_transition),
      m_targetGraphic(o.m_targetGraphic),
      m_colors(o.m_colors),
      m_spriteState(o.m_spriteState) {}

void Selectable::Awake() {
    if (!m_targetGraphic.Alive()) m_targetGraphic = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() { RefreshState(); }

void Selectable::OnDisable() {
    m_pointerDown = false;
    ApplyTransition(SelectionState::Normal, true);
}

void Selectable::RemapReferences(const CloneMap& map) { m_targetGraphic = map.Remap(m_targetGraphic); }

void Selectable::SetInteractable(bool on) {
    if (m_interactable == on) return;
    m_interactable = on;
    if (!on && gameObject() && EventSystem::CurrentSelectedGameObject() == gameObject())
        EventSystem::SetSelectedGameObject(nullptr);
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return m_interactable && (!gameObject() || CanvasGroup::GroupsAllowInteraction(gameObject()));
}

void Selectable::SetTransition(Transition t) {
    ApplyTransition(SelectionState::Normal, true);
    m_transition = t;
    RefreshState();
}

void Selectable::SetTargetGraphic(Graphic* g) {
    ApplyTransition(SelectionState::Normal, true);
    m_targetGraphic = Ref<Graphic>(g);
    RefreshState();
}

Image* Selectable::GetImage() const { return dynamic_cast<Image*>(m_targetGraphic.Get()); }

void Selectable::SetColors(const ColorBlock& c) {
    m_colors = c;
    RefreshState();
}

void Selectable::SetSpriteState(const SpriteState& s) {
    m_spriteState = s;
    RefreshState();
}

Selectable::SelectionState Selectable::CurrentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pointerDown) return SelectionState::Pressed;
    if (m_selected) return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::RefreshState() {
    if (!gameObject() || !IsActiveAndEnabled()) return;
    ApplyTransition(CurrentSelectionState(), false);
}

void Selectable::ApplyTransition(SelectionState state, bool clear) {
    switch (m_transition) {
        case Transition::ColorTint: {
            Graphic* g = m_targetGraphic.Get();
            if (!g) return;
            Color c = m_colors.normalColor;
            switch (state) {
                case SelectionState::Normal: c = m_colors.normalColor; break;
                case SelectionState::Highlighted: c = m_colors.highlightedColor; break;
                case SelectionState::Pressed: c = m_colors.pressedColor; break;
                case SelectionState::Selected: c = m_colors.selectedColor; break;
                case SelectionState::Disabled: c = m_colors.disabledColor; break;
            }
            if (clear) c = Color::White();
            else {
                float m = m_colors.colorMultiplier;
                c = {c.r * m, c.g * m, c.b * m, c.a * m};
            }
            g->SetCanvasRendererColor(c);
            return;
        }
        case Transition::SpriteSwap: {
            Image* img = GetImage();
            if (!img) return;
            std::shared_ptr<const Sprite> s;
            if (!clear) {
                switch (state) {
                    case SelectionState::Normal: break;
                    case SelectionState::Highlighted: s = m_spriteState.highlightedSprite; break;
                    case SelectionState::Pressed: s = m_spriteState.pressedSprite; break;
                    case SelectionState::Selected: s = m_spriteState.selectedSprite; break;
                    case SelectionState::Disabled: s = m_spriteState.disabledSprite; break;
                }
            }
            img->SetOverrideSprite(std::move(s));
            return;
        }
        case Transition::None:
        case Transition::Animation:
            return;
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pointerDown = true;
    EventSystem::SetSelectedGameObject(gameObject());
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pointerDown = false;
    RefreshState();
}

void Selectable::OnSelect() {
    m_selected = true;
    RefreshState();
}

void Selectable::OnDeselect() {
    m_selected = false;
    RefreshState();
}

}  // namespace engine
