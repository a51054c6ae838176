/*
 * Passes a pointer click on to the listeners while the button is active, enabled and interactable,
 * and drops it otherwise.
 */
#include "engine/UI/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_onClick.Invoke();
}

}  // namespace engine
