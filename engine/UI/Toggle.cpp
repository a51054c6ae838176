/*
 * Keeps the stored state, the check mark's alpha and the group membership in step. Clicks and the
 * public setters go through Set, which may refuse the change; otherwise it stores the state,
 * repaints, has the group switch the others off and invokes its own listeners last.
 */
#include "engine/UI/Toggle.h"

#include <algorithm>

#include "engine/UI/Graphic.h"
#include "engine/UI/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_group.Get()) g->Register(this);
    ShowState();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = m_group.Get()) g->Unregister(this);
    Selectable::OnDisable();
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    m_group = map.Remap(m_group);
    m_graphic = map.Remap(m_graphic);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_group.Get()) old->Unregister(this);
    m_group = Ref<ToggleGroup>(group);
    // A toggle that is not active yet only remembers the group here; OnEnable registers it later.
    if (group && IsActiveAndEnabled()) {
        group->Register(this);
        if (m_isOn) group->NotifyToggleOn(this, true);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    m_graphic = Ref<Graphic>(g);
    ShowState();
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    ToggleGroup* g = m_group.Get();
    bool grouped = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (!on && grouped && !g->AllowSwitchOff() && !g->AnyOtherOn(this)) return;  // the last one stays on
    m_isOn = on;
    ShowState();
    // m_isOn is already true here, so listeners of toggles the group switches off see this one on,
    // and they run before this toggle's own listeners.
    if (on && grouped) g->NotifyToggleOn(this, notify);
    if (notify) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowState() {
    Graphic* g = m_graphic.Get();
    if (!g) return;
    Color c = g->CanvasRendererColor();
    c.a = m_isOn ? 1.0f : 0.0f;  // a fade is immediate in the headless UI
    g->SetCanvasRendererColor(c);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_isOn);
}

}  // namespace engine
