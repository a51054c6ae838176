// A labelled box standing in for art that is not there yet (a unit, a bullet, a door, the road):
// the desktop draw list shows it as a shaded box of the object's world scale (x wide, y high),
// facing the camera and centred on the object, in a colour of its label, with the label written
// above it. The label is the object's name unless one is set. Headless nothing is drawn.
#pragma once

#include <optional>
#include <string>

#include "engine/Rendering/Renderer.h"

namespace engine {

class StandInRenderer : public ComponentT<StandInRenderer, Renderer> {
public:
    StandInRenderer() = default;
    StandInRenderer(const StandInRenderer&) = default;

    // The label shown: the one set, else the object's name.
    const std::string& Label() const;
    void SetLabel(std::string label) { m_label = std::move(label); }
    // The box's colour: the one set, else one picked from the label (the same label, the same colour).
    const std::optional<Color>& GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }

private:
    std::string m_label;
    std::optional<Color> m_color;
};

}  // namespace engine
