// Makes the toggles that name it mutually exclusive (see Toggle). When switching off is not
// allowed and none of its toggles is on at its start, the first one is turned on.
#pragma once

#include <vector>

#include "engine/Core/ComponentT.h"

namespace engine {

class Toggle;

class ToggleGroup : public ComponentT<ToggleGroup> {
public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : ComponentT<ToggleGroup>(o), m_allowSwitchOff(o.m_allowSwitchOff) {}

    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;  // those on
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& Toggles() const { return m_toggles; }

protected:
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    bool AnyOtherOn(const Toggle* t) const;

    bool m_allowSwitchOff = false;
    std::vector<Toggle*> m_toggles;  // enabled toggles of the group
};

}  // namespace engine
