// A drop shadow under the graphic on the same object: the graphic drawn again in `EffectColor`,
// moved by `EffectDistance` (x right, y up; (1, -1) unless set). With `UseGraphicAlpha` the shadow's
// alpha is multiplied by the graphic's.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"

namespace engine {

class Shadow : public ComponentT<Shadow> {
public:
    Color EffectColor() const { return m_effectColor; }
    void SetEffectColor(Color c) { m_effectColor = c; }
    Vector2 EffectDistance() const { return m_effectDistance; }
    void SetEffectDistance(Vector2 d) { m_effectDistance = d; }
    bool UseGraphicAlpha() const { return m_useGraphicAlpha; }
    void SetUseGraphicAlpha(bool on) { m_useGraphicAlpha = on; }

private:
    Color m_effectColor{0, 0, 0, 0.5f};
    Vector2 m_effectDistance{1, -1};
    bool m_useGraphicAlpha = true;
};

}  // namespace engine
