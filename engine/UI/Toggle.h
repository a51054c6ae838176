// An on/off switch. A click flips it while it is interactable; the check mark graphic is shown
// (tint alpha 1) when on and hidden (tint alpha 0) when off. In a ToggleGroup, turning one on turns
// the others off, and the last one on cannot be turned off unless the group allows it.
// OnValueChanged gets the new state after each change made by a click or by SetIsOn.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/Core/Object.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public ComponentT<Toggle, Selectable>, public IPointerClickHandler {
public:
    enum class ToggleTransition { None, Fade };

    bool IsOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* Group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* g);
    ToggleTransition GetToggleTransition() const { return m_toggleTransition; }
    void SetToggleTransition(ToggleTransition t) { m_toggleTransition = t; }
    UIEvent<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowState();

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_graphic;
    ToggleTransition m_toggleTransition = ToggleTransition::Fade;
    UIEvent<bool> m_onValueChanged;
};

}  // namespace engine
