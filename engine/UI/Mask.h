// Clips the element's children to the shape of the graphic on the same object (its rectangle, for
// touches and for the test driver) and may hide that graphic itself.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/UI/IRectClipper.h"
#include "engine/UI/UINodeIndex.h"

namespace engine {

class Mask : public ComponentT<Mask>, public IRectClipper {
public:
    bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool on) { m_showMaskGraphic = on; }

protected:
    void OnEnable() override { UINodeIndex::Add(this, UINodeIndex::Kind::Clipper, nullptr); }
    void OnDisable() override { UINodeIndex::Remove(this, UINodeIndex::Kind::Clipper, nullptr); }

private:
    bool m_showMaskGraphic = true;
};

}  // namespace engine
