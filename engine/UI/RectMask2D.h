// Clips the element's children to its rectangle, without a graphic of its own (a scroll view's
// viewport).
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/UI/IRectClipper.h"
#include "engine/UI/UINodeIndex.h"

namespace engine {

class RectMask2D : public ComponentT<RectMask2D>, public IRectClipper {
protected:
    void OnEnable() override { UINodeIndex::Add(this, UINodeIndex::Kind::Clipper, nullptr); }
    void OnDisable() override { UINodeIndex::Remove(this, UINodeIndex::Kind::Clipper, nullptr); }
};

}  // namespace engine
