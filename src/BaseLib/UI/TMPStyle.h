// Gives the rich text on the same object one of the preset looks, once, when the object is created
// (Awake; a layout sets `style` before that). It works on the text's own material instance:
//   Title   outline width 0.2, underlay dilation 1.2, and character spacing -3 when it is 0
//   Normal  outline width 0,   underlay dilation 1
//   None    outline width 0,   underlay dilation 0
// Layouts carry it as {"type": "TMPStyle", "fields": {"style": "Title"}} (see RegisterUIComponents).
#pragma once

#include <cstdint>

#include "engine/Core/ComponentT.h"

namespace BaseLib {

class TMPStyle : public engine::ComponentT<TMPStyle> {
public:
    enum class Style : int32_t { None = 0, Normal = 1, Title = 2 };

    static constexpr float kTitleOutlineWidth = 0.2f;
    static constexpr float kTitleUnderlayDilate = 1.2f;
    static constexpr float kTitleCharacterSpacing = -3;

    Style GetStyle() const { return style; }
    // Takes effect at the object's creation only.
    void SetStyle(Style s) { style = s; }

    Style style = Style::Normal;

protected:
    void Awake() override;
};

}  // namespace BaseLib
