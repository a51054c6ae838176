// A button: a click on it (press and release on it, without a drag taking the press) calls the
// click listeners while it is interactable.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/UI/Selectable.h"
#include "engine/UI/UIEvent.h"

namespace engine {

class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    UIEvent<>& OnClick() { return m_onClick; }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    UIEvent<> m_onClick;
};

}  // namespace engine
