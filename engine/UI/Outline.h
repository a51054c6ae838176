// An outline around the graphic on the same object: the shadow drawn at the four diagonal offsets
// (+-x, +-y of `EffectDistance`).
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/UI/Shadow.h"

namespace engine {

class Outline : public ComponentT<Outline, Shadow> {};

}  // namespace engine
