// Base of the elements a player operates (button, toggle, drop-down, input field): the interactable
// flag, the transition that shows its state on the target graphic, and the selection. An element is
// interactable when its own flag is set and every canvas group above allows interaction. A press
// selects it (EventSystem::SetSelectedGameObject).
//
// Transitions (applied at once; there is no fade in the headless UI):
//   ColorTint   the target graphic's tint (CanvasRendererColor) becomes the state's colour x
//               ColorMultiplier
//   SpriteSwap  the target image shows the state's sprite (its own sprite in the normal state)
//   Animation   kept as a setting; nothing is played
// States: Disabled when not interactable, else Pressed while a pointer that pressed it is down, else
// Selected while selected, else Normal.
#pragma once

#include <memory>

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"
#include "engine/Core/Object.h"
#include "engine/UI/EventHandlers.h"
#include "engine/UI/Sprite.h"

namespace engine {

class Graphic;
class Image;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

struct SpriteState {
    std::shared_ptr<const Sprite> highlightedSprite;
    std::shared_ptr<const Sprite> pressedSprite;
    std::shared_ptr<const Sprite> selectedSprite;
    std::shared_ptr<const Sprite> disabledSprite;
};

class Selectable : public ComponentT<Selectable>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() = default;
    Selectable(const Selectable& o);

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // Own flag and the canvas groups above.
    bool IsInteractable() const;

    Transition GetTransition() const { return m_transition; }
    void SetTransition(Transition t);
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g);
    Image* GetImage() const;  // the target graphic when it is an image
    const ColorBlock& Colors() const { return m_colors; }
    void SetColors(const ColorBlock& c);
    const SpriteState& GetSpriteState() const { return m_spriteState; }
    void SetSpriteState(const SpriteState& s);

    SelectionState CurrentSelectionState() const;
    bool IsPressed() const { return m_pointerDown; }
    // Applies the transition of the current state (after a change the element cannot see, such as
    // a canvas group's interactable flag).
    void RefreshState();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void ApplyTransition(SelectionState state, bool clear);

    bool m_interactable = true;
    Transition m_transition = Transition::ColorTint;
    Ref<Graphic> m_targetGraphic;
    ColorBlock m_colors;
    SpriteState m_spriteState;
    bool m_pointerDown = false;
    bool m_selected = false;
};

}  // namespace engine
