// Base of the drawn UI elements (image, text). A graphic has a colour, an optional material, and the
// "catches touches" flag (`RaycastTarget`): only graphics with it set are hit by touches, and a hit
// graphic hides everything drawn before it at that point, whatever its colour or alpha (a clear
// image is the usual touch blocker).
//
// `CanvasRendererColor` is the tint that transitions apply on top of the colour (a button's pressed
// tint, a toggle's check mark fading out); it is white unless changed. The drawn opacity of a
// graphic is color.a x tint.a x the alpha of its canvas groups.
#pragma once

#include <memory>

#include "engine/Core/ComponentT.h"
#include "engine/Rendering/Material.h"
#include "engine/Math/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    virtual void SetColor(Color c) { m_color = c; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }
    // The material drawn with (shared: copies of the element share it); nullptr is the default.
    const std::shared_ptr<Material>& GetMaterial() const { return m_material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }

    Color CanvasRendererColor() const { return m_rendererColor; }
    void SetCanvasRendererColor(Color c) { m_rendererColor = c; }

    RectTransform* rectTransform() const;
    // The nearest canvas at or above the element (nullptr when it is not under a canvas).
    Canvas* GetCanvas() const;
    // color.a x tint.a (without the canvas groups).
    float OwnAlpha() const { return m_color.a * m_rendererColor.a; }

    // Whether a touch at `local` (in the element's rect space, already inside the rect) counts.
    virtual bool IsRaycastLocationValid(Vector2 /*local*/) const { return true; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_color = Color::White();
    Color m_rendererColor = Color::White();
    std::shared_ptr<Material> m_material;
    bool m_raycastTarget = true;
};

}  // namespace engine
