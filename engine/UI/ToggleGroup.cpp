/*
 * Tracks the toggles that register themselves while enabled, and switches the rest off when one of
 * them reports that it went on.
 */
#include "engine/UI/ToggleGroup.h"

#include <algorithm>

#include "engine/UI/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* t) {
    // SetGroup and OnEnable can both register the same toggle; a repeat keeps its first position.
    if (std::find(m_toggles.begin(), m_toggles.end(), t) == m_toggles.end()) m_toggles.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { m_toggles.erase(std::remove(m_toggles.begin(), m_toggles.end(), t), m_toggles.end()); }

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

bool ToggleGroup::AnyOtherOn(const Toggle* t) const {
    return std::any_of(m_toggles.begin(), m_toggles.end(), [&](const Toggle* o) { return o != t && o->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : m_toggles)
        if (t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Copy: listeners may change the group.
    std::vector<Toggle*> list = m_toggles;
    for (Toggle* t : list) {
        if (t == on || !t->IsOn()) continue;
        t->m_isOn = false;
        t->ShowState();
        if (notify) t->m_onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    std::vector<Toggle*> list = m_toggles;
    for (Toggle* t : list) {
        if (!t->IsOn()) continue;
        // Written directly, because Toggle::Set would refuse to turn off the last one on while
        // m_allowSwitchOff is false.
        t->m_isOn = false;
        t->ShowState();
        if (notify) t->m_onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Start() {
    // The front is the earliest registered toggle, whatever its place in the hierarchy. SetIsOn
    // also notifies its listeners.
    if (!m_allowSwitchOff && !m_toggles.empty() && !AnyTogglesOn()) m_toggles.front()->SetIsOn(true);
}

}  // namespace engine
